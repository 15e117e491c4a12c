#pragma once
// The units the program computes in, and the constants of its arithmetic. Inside the
// engine temperatures are kelvin (degrees Celsius at the edges), pressures mm Hg,
// volumes litres, densities kg/L and molar masses g/mol.
namespace morvath {

// Degrees Celsius = kelvin - kKelvinOffset.
inline constexpr double kKelvinOffset = 273.15;

// Molar gas constant in cal/(mol K), the unit of the NRTL interaction parameters.
inline constexpr double kGasConstantCal = 1.98721;

// Stands in for a sum or a mole fraction that is exactly 0, so that what is divided
// by it stays finite.
inline constexpr double kZeroGuard = 1e-100;

}  // namespace morvath
