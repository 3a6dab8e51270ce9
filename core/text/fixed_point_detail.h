#pragma once
// Inside the fixed-point writer, for its tests: the plain path (doubles, away from a rounding tie), the
// exact path on integers and the reference path through to_chars, which must agree on every value.
namespace kvlin::detail {

// Writes the fixed-point text into buffer (room for 340 characters); returns its length.
int WriteFixed(char* buffer, double value, int decimals);
int WriteFixedReference(char* buffer, double value, int decimals);
// The exact path on integers alone, which decides wherever the plain one may not.
int WriteFixedExact(char* buffer, double value, int decimals);
// Whether the plain path (one multiplication in doubles) decides this value.
bool TakesPlainPath(double value, int decimals);

} // namespace kvlin::detail
