#pragma once
// Moving a number by whole decades in decimal rather than in binary. 1 GHz
// typed as "1" and multiplied by 1000 and then by 1e6 comes out as
// 1000000000.0000001 when the factors are not exact in binary; moving the
// decimal exponent of "1" gives 1e9 exactly, the number the user meant.

namespace zelko {

// x times 10^decades, taken as the shortest decimal text that reads back as x
// with its exponent moved, then read back to the nearest double. Infinities,
// NaN and zero are returned as they are; a result beyond the range of a double
// is the plain product (an infinity or zero).
double DecimalShift(double x, int decades);

}  // namespace zelko
