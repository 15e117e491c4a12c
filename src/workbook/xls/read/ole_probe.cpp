#include "workbook/xls/read/ole_probe.h"

#include "workbook/xls/read/sst_scan.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <memory>
#include <mutex>
#include <string>

namespace morvath::xls {
namespace {

struct Unref {
  void operator()(gpointer p) const {
    if (p) g_object_unref(p);
  }
};

bool HasChild(GsfInfile* ole, const char* name) {
  std::unique_ptr<GsfInput, Unref> child(gsf_infile_child_by_name(ole, name));
  return child != nullptr;
}

}  // namespace

std::optional<Refusal> ProbeCompoundFile(const std::string& path, std::string* workbook_stream) {
  static std::once_flag init;
  std::call_once(init, [] {
    gsf_init();
    // A damaged container is reported through the result; libgsf's own complaints
    // about it would only clutter the output.
    for (const char* domain : {"libgsf", "libgsf:msole"})
      g_log_set_handler(
          domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR),
          [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
  });
  GError* error = nullptr;
  std::unique_ptr<GsfInput, Unref> input(gsf_input_stdio_new(path.c_str(), &error));
  if (!input) {
    std::string reason = error && error->message ? error->message : "the file cannot be read";
    if (error) g_error_free(error);
    return Refusal{std::move(reason)};
  }
  std::unique_ptr<GsfInfile, Unref> ole(gsf_infile_msole_new(input.get(), &error));
  if (!ole) {
    if (error) g_error_free(error);
    return Refusal{"its compound-file structure is damaged or cut short"};
  }
  if (HasChild(ole.get(), "Book")) return std::nullopt;  // BIFF5: no shared-string table
  std::unique_ptr<GsfInput, Unref> workbook(gsf_infile_child_by_name(ole.get(), "Workbook"));
  if (workbook) {
    const gsf_off_t size = gsf_input_size(workbook.get());
    if (size < 0 || size > (gsf_off_t{1} << 32)) return Refusal{"its workbook stream has an impossible size"};
    std::string stream(static_cast<size_t>(size), '\0');
    if (size > 0 &&
        !gsf_input_read(workbook.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(stream.data())))
      return Refusal{"its workbook stream is damaged or cut short"};
    std::optional<Refusal> problem = SharedStringProblem(stream);
    if (workbook_stream) *workbook_stream = std::move(stream);
    return problem;
  }
  if (HasChild(ole.get(), "EncryptedPackage") || HasChild(ole.get(), "EncryptionInfo"))
    return Refusal{"it is protected by a password"};
  return Refusal{"it is an Office document but holds no Excel workbook"};
}

}  // namespace morvath::xls
