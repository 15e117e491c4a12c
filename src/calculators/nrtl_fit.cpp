#include "calculators/nrtl_fit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/equilibrium/binary_bubble.h"
#include "engine/models/activity_models.h"
#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

std::string Fixed(double v, int decimals) {
  char text[400];  // room for any double
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// What a point without a bubble point adds to each of its residuals during the search:
// large enough that a trial step into such parameters is refused.
constexpr double kFailedResidual = 1e3;
constexpr int kMaxIterations = 200;
// Evaluations of every point allowed to one search (an iteration takes 1 + 2p when its
// step is accepted at once): bubble points that keep failing cannot hold it up for long.
constexpr int kMaxEvaluations = 4000;
// A step below this share of max(|parameter|, its scale) in every parameter ends the
// search; the scales are 1000 cal/mol for b and 1 for alpha.
constexpr double kStepTolerance = 1e-9;
// No further progress is accepted as converged when the last step was below this share.
constexpr double kNoProgressTolerance = 1e-6;
// An objective per residual below this is the bubble points' own precision.
constexpr double kVanishingObjective = 1e-12;
// Central differences of the Jacobian: this share of max(|parameter|, its scale).
constexpr double kDifferenceStep = 1e-5;

// Where the fit starts when the database has no pair, cal/mol: no interaction, then
// either compound's interaction the stronger, then both strong.
constexpr NrtlPair kStarts[] = {{0, 0, 0}, {-300, 1200, 0}, {1200, -300, 0}, {600, 600, 0}, {1500, 1500, 0}};

struct Residual {
  int point = 0;
  bool y1 = false;  // else the temperature or the pressure
};

// The measured points, the model whose pair is tried and the residuals' layout. Each
// point gives r = (T_calc - T_meas) / sigma_T at a pressure, (P_calc - P_meas) /
// (sigma_P P_meas) at a temperature, and (y1_calc - y1_meas) / sigma_y; the fit
// minimises S = sum r^2.
class FitProblem {
public:
  FitProblem(const MixtureState& base, const MeasuredData& measured, BinVLEConstant constant,
             const NrtlFitOptions& options, double alpha, WorkProgress* progress)
      : measured_(measured), constant_(constant), options_(options), alpha_(alpha), progress_(progress) {
    state_ = base;
    state_.ThermoModel = "NRTL";
    state_.Models = &models_;
    models_.nrtl.SetupNrtl(state_.Cmpds, 2, CellTable{});
    const bool isothermal = constant == BinVLEConstant::Temperature;
    for (int k = 0; k < static_cast<int>(measured.points.size()); ++k) {
      const MeasuredPoint& p = measured.points[k];
      const bool hasValue = !std::isnan(isothermal ? p.pressure : p.temperature);
      const bool hasY1 = options.useY1 && !std::isnan(p.y1);
      if (hasValue) residuals_.push_back({k, false});
      if (hasY1) residuals_.push_back({k, true});
      if (hasValue || hasY1) ++points_;
    }
  }
  FitProblem(const FitProblem&) = delete;
  FitProblem& operator=(const FitProblem&) = delete;

  int Parameters() const { return options_.fitAlpha ? 3 : 2; }
  int Residuals() const { return static_cast<int>(residuals_.size()); }
  int Points() const { return points_; }
  double Scale(int j) const { return j < 2 ? 1000.0 : 1.0; }

  NrtlPair PairOf(const double* x) const { return {x[0], x[1], options_.fitAlpha ? x[2] : alpha_}; }

  // f[i] for the parameters x; ok[i] whether residual i had its bubble point. Returns
  // the number of points without one.
  int Evaluate(const double* x, double* f, std::vector<char>& ok) {
    ++evaluations_;
    const NrtlPair pair = PairOf(x);
    models_.nrtl.SetPair(1, 2, pair.bAB, pair.bBA, pair.alpha);
    const bool isothermal = constant_ == BinVLEConstant::Temperature;
    const BinaryBubbleAt bubble = isothermal ? BinaryBubblePressure(state_) : PreciseBinaryBubble(state_);
    solved_.assign(measured_.points.size(), BinaryBubblePoint{});
    int failed = 0;
    int last = -1;
    for (const Residual& r : residuals_) {
      if (r.point == last) continue;
      last = r.point;
      solved_[r.point] = bubble(VolumeFractionFromMole(state_, measured_.points[r.point].x1));
      if (!solved_[r.point].converged) {
        ++failed;
        if (firstFailure_.empty()) firstFailure_ = solved_[r.point].message;
      }
    }
    ok.assign(residuals_.size(), 0);
    for (std::size_t i = 0; i < residuals_.size(); ++i) {
      const Residual& r = residuals_[i];
      const MeasuredPoint& p = measured_.points[r.point];
      const BinaryBubblePoint& at = solved_[r.point];
      if (!at.converged) {
        f[i] = kFailedResidual;
        continue;
      }
      ok[i] = 1;
      if (r.y1)
        f[i] = (at.y1Mole - p.y1) / options_.sigmaY1;
      else if (isothermal)
        f[i] = (at.pressure - p.pressure) / (options_.sigmaPressure * p.pressure);
      else
        f[i] = (at.temperature - p.temperature) / options_.sigmaTemperature;
    }
    return failed;
  }

  // Central differences, one-sided where a side has points without a bubble point.
  void Jacobian(const double* x, gsl_matrix* jac) {
    const int n = Residuals();
    const int p = Parameters();
    std::vector<double> f0(n), fp(n), fm(n);
    std::vector<char> ok0, okp, okm;
    Evaluate(x, f0.data(), ok0);
    std::vector<double> xs(x, x + p);
    for (int j = 0; j < p; ++j) {
      const double h = kDifferenceStep * std::max(std::abs(x[j]), Scale(j));
      xs[j] = x[j] + h;
      Evaluate(xs.data(), fp.data(), okp);
      xs[j] = x[j] - h;
      Evaluate(xs.data(), fm.data(), okm);
      xs[j] = x[j];
      for (int i = 0; i < n; ++i) {
        double d = 0;
        if (okp[i] && okm[i])
          d = (fp[i] - fm[i]) / (2 * h);
        else if (okp[i] && ok0[i])
          d = (fp[i] - f0[i]) / h;
        else if (okm[i] && ok0[i])
          d = (f0[i] - fm[i]) / h;
        gsl_matrix_set(jac, i, j, d);
      }
    }
  }

  const std::string& FirstFailure() const { return firstFailure_; }

  // A search ends early when asked to stop or past its evaluations.
  void StartSearch() { evaluations_ = 0; }
  bool Cancelled() const { return progress_ != nullptr && progress_->stop.load(); }
  bool OverBudget() const { return evaluations_ > kMaxEvaluations; }
  bool Halted() const { return Cancelled() || OverBudget(); }
  void Report(int iteration) const {
    if (progress_ != nullptr) progress_->done = iteration;
  }

private:
  const MeasuredData& measured_;
  BinVLEConstant constant_;
  NrtlFitOptions options_;
  double alpha_;
  WorkProgress* progress_;
  int evaluations_ = 0;
  ActivityModels models_;
  MixtureState state_;
  std::vector<Residual> residuals_;
  int points_ = 0;
  std::vector<BinaryBubblePoint> solved_;
  std::string firstFailure_;
};

// A halted problem answers with an error status, which ends GSL's iteration.
int ResidualsOf(const gsl_vector* x, void* params, gsl_vector* f) {
  auto* problem = static_cast<FitProblem*>(params);
  if (problem->Halted()) return GSL_EBADFUNC;
  std::vector<char> ok;
  problem->Evaluate(x->data, f->data, ok);
  return GSL_SUCCESS;
}

int JacobianOf(const gsl_vector* x, void* params, gsl_matrix* jac) {
  auto* problem = static_cast<FitProblem*>(params);
  if (problem->Halted()) return GSL_EBADFUNC;
  problem->Jacobian(x->data, jac);
  return GSL_SUCCESS;
}

struct Workspace {
  gsl_multifit_nlinear_workspace* w = nullptr;
  ~Workspace() {
    if (w) gsl_multifit_nlinear_free(w);
  }
};

struct Matrix {
  gsl_matrix* m = nullptr;
  Matrix(std::size_t rows, std::size_t cols) : m(gsl_matrix_alloc(rows, cols)) {}
  ~Matrix() { gsl_matrix_free(m); }
  Matrix(const Matrix&) = delete;
  Matrix& operator=(const Matrix&) = delete;
};

struct Search {
  bool converged = false;
  std::string failure;
  std::vector<double> x;
  double objective = 0;
  int iterations = 0;
};

// Where no step lowers the objective: the residuals vanish (to the bubble points'
// precision), or are orthogonal to every column of the Jacobian (the gradient's zero).
bool AtOptimum(gsl_multifit_nlinear_workspace* w) {
  const gsl_vector* f = gsl_multifit_nlinear_residual(w);
  const gsl_matrix* jac = gsl_multifit_nlinear_jac(w);
  const double norm = gsl_blas_dnrm2(f);
  if (norm * norm <= kVanishingObjective * static_cast<double>(f->size)) return true;
  for (std::size_t j = 0; j < jac->size2; ++j) {
    gsl_vector_const_view column = gsl_matrix_const_column(jac, j);
    double dot = 0;
    gsl_blas_ddot(&column.vector, f, &dot);
    if (std::abs(dot) > kNoProgressTolerance * gsl_blas_dnrm2(&column.vector) * norm) return false;
  }
  return true;
}

// One Levenberg-Marquardt search with a trust region (More, Lecture Notes in
// Mathematics 630, 105, 1978; GSL's multifit_nlinear) from start.
Search SearchFrom(FitProblem& problem, const NrtlPair& start) {
  Search s;
  problem.StartSearch();
  const std::size_t n = problem.Residuals();
  const std::size_t p = problem.Parameters();
  double x0[3] = {start.bAB, start.bBA, start.alpha};
  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = ResidualsOf;
  fdf.df = JacobianOf;
  fdf.fvv = nullptr;
  fdf.n = n;
  fdf.p = p;
  fdf.params = &problem;
  gsl_multifit_nlinear_parameters params = gsl_multifit_nlinear_default_parameters();
  Workspace ws;
  ws.w = gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &params, n, p);
  if (!ws.w) {
    s.failure = "the least-squares workspace could not be allocated";
    return s;
  }
  gsl_vector_view xv = gsl_vector_view_array(x0, p);
  if (gsl_multifit_nlinear_init(&xv.vector, &fdf, ws.w) != GSL_SUCCESS) {
    s.failure = "the least-squares search could not start";
    return s;
  }
  std::vector<double> last(x0, x0 + p);
  double lastStep = INFINITY;
  for (int iter = 1; iter <= kMaxIterations; ++iter) {
    const int status = gsl_multifit_nlinear_iterate(ws.w);
    const gsl_vector* x = gsl_multifit_nlinear_position(ws.w);
    problem.Report(iter);
    if (problem.Cancelled()) {
      s.failure = "the fit was cancelled";
      break;
    }
    if (problem.OverBudget()) {
      s.failure = "the search took more than " + std::to_string(kMaxEvaluations) + " evaluations of the points";
      break;
    }
    if (status == GSL_ENOPROG) {
      s.converged = lastStep <= kNoProgressTolerance || AtOptimum(ws.w);
      if (!s.converged) s.failure = "the search made no further progress before converging";
      break;
    }
    if (status != GSL_SUCCESS) {
      s.failure = std::string("the search stopped: ") + gsl_strerror(status);
      break;
    }
    s.iterations = iter;
    lastStep = 0;
    for (std::size_t j = 0; j < p; ++j) {
      const double xj = gsl_vector_get(x, j);
      lastStep = std::max(lastStep, std::abs(xj - last[j]) / std::max(std::abs(xj), problem.Scale(j)));
      last[j] = xj;
    }
    if (!std::isfinite(lastStep)) {
      s.failure = "the parameters are no longer finite numbers";
      break;
    }
    if (lastStep <= kStepTolerance) {
      s.converged = true;
      break;
    }
  }
  if (!s.converged && s.failure.empty())
    s.failure = "the search did not converge in " + std::to_string(kMaxIterations) + " iterations";
  const gsl_vector* x = gsl_multifit_nlinear_position(ws.w);
  s.x.assign(x->data, x->data + p);
  const gsl_vector* f = gsl_multifit_nlinear_residual(ws.w);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += f->data[i] * f->data[i];
  s.objective = sum;
  return s;
}

std::optional<NrtlPair> DatabasePair(const MixtureState& base, const CellTable& nrtlSheet) {
  NrtlModel model;
  if (model.SetupNrtl(base.Cmpds, 2, nrtlSheet)) return std::nullopt;
  if (!model.NrtlMissing(2, 1).empty() || !model.NrtlNonNumeric(2, 1).empty()) return std::nullopt;
  return NrtlPair{model.NrtlB(1, 2), model.NrtlB(2, 1), model.NrtlAlpha(1, 2)};
}

ModelDeviation DeviationOf(const MixtureState& base, const NrtlPair& pair, const MeasuredData& measured,
                           BinVLEConstant constant) {
  ActivityModels models;
  MixtureState s = base;
  s.ThermoModel = "NRTL";
  s.Models = &models;
  models.nrtl.SetupNrtl(s.Cmpds, 2, CellTable{});
  models.nrtl.SetPair(1, 2, pair.bAB, pair.bBA, pair.alpha);
  return DeviationFrom(s, measured, constant);
}

// "sigma T 0.1 K, y1 0.005" or "sigma P 0.1 %, y1 0.005".
std::string Weights(const NrtlFit& fit) {
  std::string w = fit.constant == BinVLEConstant::Temperature
                      ? "sigma P " + Fixed(100 * fit.options.sigmaPressure, 3) + " %"
                      : "sigma T " + Fixed(fit.options.sigmaTemperature, 3) + " K";
  if (fit.options.useY1) w += ", y1 " + Fixed(fit.options.sigmaY1, 4);
  return w;
}

std::string ParameterList(const NrtlFitOptions& options) {
  return options.fitAlpha ? "bAB, bBA and alpha" : "bAB and bBA";
}

// The fit alone, from the database's pair or else from each of kStarts.
NrtlFit FitCore(const MixtureState& base, const std::optional<NrtlPair>& database, const MeasuredData& measured,
                BinVLEConstant constant, const NrtlFitOptions& options, WorkProgress* progress) {
  NrtlFit fit;
  fit.options = options;
  fit.constant = constant;
  const double alpha = database ? database->alpha : kDefaultNrtlAlpha;
  FitProblem problem(base, measured, constant, options, alpha, progress);
  const int p = problem.Parameters();
  fit.points = problem.Points();
  fit.residuals = problem.Residuals();
  fit.names = {"bAB", "bBA"};
  if (options.fitAlpha) fit.names.push_back("alpha");
  const std::string parameters = std::to_string(p) + " parameters (" + ParameterList(options) + ")";
  const std::string points = fit.points == 1 ? "1 measured point" : std::to_string(fit.points) + " measured points";
  if (fit.points < p) {
    fit.failure = points + " for " + parameters + ": at least " + std::to_string(p) + " points are needed";
    return fit;
  }
  if (fit.residuals <= p) {
    fit.failure = points + " give " + std::to_string(fit.residuals) + " values for " + parameters +
                  ": the fit and its standard errors need more values than parameters";
    return fit;
  }
  std::optional<Search> best;
  std::string lastFailure;
  int startsWithBubblePoints = 0;
  std::vector<double> f(fit.residuals);
  std::vector<char> ok;
  const auto searchFrom = [&](const NrtlPair& start) {
    const double x0[3] = {start.bAB, start.bBA, start.alpha};
    if (problem.Cancelled() || problem.Evaluate(x0, f.data(), ok) == fit.points) return;
    ++startsWithBubblePoints;
    Search s = SearchFrom(problem, start);
    if (!s.converged) {
      lastFailure = s.failure;
      return;
    }
    if (!best || s.objective < best->objective) {
      best = std::move(s);
      fit.start = start;
    }
  };
  if (database) searchFrom(*database);
  fit.fromDatabase = best.has_value();
  // Without the database's pair, or where the search from it does not converge: the
  // several starts (not where no point has a bubble point at it: that is reported).
  if (!database || (!best && startsWithBubblePoints > 0))
    for (const NrtlPair& s : kStarts) searchFrom({s.bAB, s.bBA, alpha});
  if (problem.Cancelled()) {
    fit.failure = "the fit was cancelled";
    return fit;
  }
  if (startsWithBubblePoints == 0) {
    fit.failure = "no bubble point for any of the " + std::to_string(fit.points) +
                  " measured points at the starting parameters (" + problem.FirstFailure() + "): nothing to fit";
    return fit;
  }
  if (!best) {
    fit.failure = "the fit did not converge: " + lastFailure;
    return fit;
  }
  const int failed = problem.Evaluate(best->x.data(), f.data(), ok);
  if (failed > 0) {
    fit.failure = "no bubble point at the fitted parameters for " + std::to_string(failed) + " of " +
                  std::to_string(fit.points) + " points: the fit is no result";
    return fit;
  }
  double objective = 0;
  for (double r : f) objective += r * r;
  if (options.fitAlpha && !(best->x[2] > 0 && best->x[2] <= 1)) {
    fit.failure = "alpha went to " + Fixed(best->x[2], 4) + ", outside (0, 1]: the fit is no result";
    return fit;
  }

  // C = s^2 (J^T J)^-1 at the optimum, s^2 = S / (n - p) (Bates & Watts, Nonlinear
  // Regression Analysis, 1988): standard errors sqrt(C_jj), correlations
  // C_ab / sqrt(C_aa C_bb).
  Matrix jac(fit.residuals, p);
  Matrix covar(p, p);
  problem.Jacobian(best->x.data(), jac.m);
  gsl_multifit_nlinear_covar(jac.m, 0.0, covar.m);
  const double variance = objective / (fit.residuals - p);
  fit.standardErrors.assign(p, 0);
  for (int j = 0; j < p; ++j) {
    const double c = gsl_matrix_get(covar.m, j, j);
    if (!(c > 0) || !std::isfinite(c)) {
      fit.failure = "the measured points do not determine " + fit.names[j] + ": the fit is no result";
      return fit;
    }
    fit.standardErrors[j] = std::sqrt(c * variance);
  }
  fit.correlation.assign(p, std::vector<double>(p, 0));
  for (int a = 0; a < p; ++a)
    for (int b = 0; b < p; ++b)
      fit.correlation[a][b] =
          gsl_matrix_get(covar.m, a, b) / std::sqrt(gsl_matrix_get(covar.m, a, a) * gsl_matrix_get(covar.m, b, b));
  fit.parameters = problem.PairOf(best->x.data());
  fit.objective = objective;
  fit.iterations = best->iterations;
  fit.fitted = true;
  return fit;
}

// van Ness, Byer & Gibbs (AIChE J. 19, 238, 1973): NRTL fitted to the bubble pressures
// alone (Barker's method) predicts y1; mean |y1 calc - y1 meas| <= 0.01 is consistent
// (the criterion of Fredenslund, Gmehling & Rasmussen, 1977).
ConsistencyTest VanNessPointTest(const MixtureState& base, const std::optional<NrtlPair>& start,
                                 const MeasuredData& measured, const NrtlFitOptions& options, WorkProgress* progress) {
  ConsistencyTest test;
  test.name = "van Ness point test";
  int usable = 0;
  for (const MeasuredPoint& p : measured.points)
    if (!std::isnan(p.pressure) && !std::isnan(p.y1)) ++usable;
  test.points = usable;
  if (usable < 3) {
    test.message = "needs 3 points with both P and y1, has " + std::to_string(usable);
    return test;
  }
  NrtlFitOptions pressureOnly = options;
  pressureOnly.useY1 = false;
  pressureOnly.fitAlpha = false;
  const NrtlFit fit = FitCore(base, start, measured, BinVLEConstant::Temperature, pressureOnly, progress);
  if (!fit.fitted) {
    test.message = "NRTL fitted to P alone: " + fit.failure;
    return test;
  }
  const ModelDeviation d = DeviationOf(base, fit.parameters, measured, BinVLEConstant::Temperature);
  test.tested = true;
  test.meanDeltaY1 = d.y1;
  test.consistent = d.y1 <= kVanNessLimit;
  return test;
}

}  // namespace

NrtlFit FitNrtl(const MixtureState& base, const CellTable& nrtlSheet, const MeasuredData& measured,
                BinVLEConstant constant, const NrtlFitOptions& options, WorkProgress* progress) {
  // GSL's default handler aborts the program; every status is looked at here instead.
  static const gsl_error_handler_t* previous = gsl_set_error_handler_off();
  (void)previous;
  const std::optional<NrtlPair> database = DatabasePair(base, nrtlSheet);
  NrtlFit fit = FitCore(base, database, measured, constant, options, progress);
  if (database) fit.before = DeviationOf(base, *database, measured, constant);
  if (fit.fitted) fit.after = DeviationOf(base, fit.parameters, measured, constant);
  if (constant == BinVLEConstant::Temperature)
    fit.consistency = VanNessPointTest(base, fit.fitted ? std::optional<NrtlPair>(fit.parameters) : database, measured,
                                       options, progress);
  else
    fit.consistency = HeringtonAreaTest(base, measured);
  return fit;
}

ModelCurve FittedNrtlCurve(const MixtureState& base, const NrtlPair& pair, const MeasuredData* measured,
                           BinVLEConstant constant, const BubbleOptions& bubble) {
  ModelCurve curve;
  curve.model = kFittedNrtlName;
  ActivityModels models;
  MixtureState s = base;
  s.ThermoModel = "NRTL";
  s.Models = &models;
  models.nrtl.SetupNrtl(s.Cmpds, 2, CellTable{});
  models.nrtl.SetPair(1, 2, pair.bAB, pair.bBA, pair.alpha);
  SolveCurve(curve, s, measured, constant, bubble);
  return curve;
}

std::vector<std::string> NrtlFitLines(const NrtlFit& fit) {
  std::vector<std::string> lines;
  if (!fit.fitted) {
    lines.push_back("NRTL fit not made: " + fit.failure);
  } else {
    const bool alphaFitted = fit.names.size() == 3;
    lines.push_back("NRTL fit to " + std::to_string(fit.points) + " points (" + std::to_string(fit.residuals) +
                    " values; " + Weights(fit) + "), from " +
                    (fit.fromDatabase ? "the database's pair" : "the best of several starts") + ", " +
                    std::to_string(fit.iterations) + " iterations");
    std::string params = std::string(kFittedNrtlName) + ": bAB = " + Fixed(fit.parameters.bAB, 2) + " +/- " +
                         Fixed(fit.standardErrors[0], 2) + " cal/mol, bBA = " + Fixed(fit.parameters.bBA, 2) + " +/- " +
                         Fixed(fit.standardErrors[1], 2) + " cal/mol, alpha = " + Fixed(fit.parameters.alpha, 4);
    params += alphaFitted ? " +/- " + Fixed(fit.standardErrors[2], 4) : " (fixed)";
    lines.push_back(params);
    std::string corr = "Correlation:";
    for (std::size_t a = 0; a < fit.names.size(); ++a)
      for (std::size_t b = a + 1; b < fit.names.size(); ++b)
        corr += std::string(corr.size() > 12 ? "," : "") + " " + fit.names[a] + "/" + fit.names[b] + " " +
                Fixed(fit.correlation[a][b], 3);
    lines.push_back(corr);
    lines.push_back("Objective (sum of squared weighted residuals) = " + Fixed(fit.objective, 4));
  }
  std::vector<ModelCurve> curves;
  if (fit.before) {
    ModelCurve c;
    c.model = "NRTL (database)";
    c.deviation = fit.before;
    curves.push_back(std::move(c));
  }
  if (fit.after) {
    ModelCurve c;
    c.model = kFittedNrtlName;
    c.deviation = fit.after;
    curves.push_back(std::move(c));
  }
  for (const std::string& line : DeviationLines(curves)) lines.push_back(line);
  lines.push_back(ConsistencyLine(fit.consistency));
  return lines;
}

std::string NrtlSheetRow(const std::string& nameA, const std::string& nameB, const NrtlPair& pair) {
  return nameA + "\t" + nameB + "\t" + Fixed(pair.bAB, 4) + "\t" + Fixed(pair.bBA, 4) + "\t" + Fixed(pair.alpha, 4);
}

void WriteNrtlFitCapture(Worksheet& sheet, const std::string& caption, const std::vector<std::string>& conditions,
                         const std::string& nameA, const std::string& nameB, const NrtlFit& fit) {
  const int row = WriteCaptureHeader(sheet, caption, conditions, NrtlFitLines(fit));
  if (!fit.fitted) return;
  const char* headings[] = {"A", "B", "bAB", "bBA", "alpha"};
  for (int c = 0; c < 5; ++c) WriteTextCell(sheet, row + 1, c + 1, headings[c]);
  WriteTextCell(sheet, row + 2, 1, nameA);
  WriteTextCell(sheet, row + 2, 2, nameB);
  WriteNumbersBlock(sheet, row + 2, 3, {{fit.parameters.bAB, fit.parameters.bBA, fit.parameters.alpha}});
}

}  // namespace morvath
