#pragma once
// Reading the numbers a user types or a script gives: plain reals, integers
// and lengths with a unit word. Independent of the locale: "." is the only
// decimal point.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelko {

// The whole text as one real: optional sign, digits with an optional "." (at
// least one digit on either side of it) and an optional exponent ("e" or "E",
// optional sign, digits). Anything else, spaces included, is not a number, nor
// are infinities, NaN, hexadecimal and the empty text. A value too large for a
// double is not a number; one too small to be told from zero reads as zero.
std::optional<double> ParseReal(std::string_view text);

// The whole text as one integer: optional sign and decimal digits, within the
// range of a 32-bit int.
std::optional<int> ParseInteger(std::string_view text);

// Wire diameter in inches of gauge n (fractional and negative gauges allowed:
// -3 is 0000).
double GaugeToDiameter(double gauge);

// Texts kept from a length: the typed number and unit word are shown again by
// the script, which also sweeps from them.
constexpr std::size_t LengthNumberCapacity = 16;  // characters of NumberText
constexpr std::size_t UnitWordCapacity = 16;      // characters of the compared unit word
constexpr std::size_t LastUnitCapacity = 4;       // characters of LastUnitText
// A length taken from a map file name, "(0.1mm)", keeps this many characters.
constexpr std::size_t NameLengthCapacity = 32;

// The unit words a length takes, as messages list them.
inline constexpr const char* LengthUnitWords =
    "in, mil (or mils, thou), um (or \u00b5m), mm, cm, m or awg";
// The unit words a frequency takes, as messages list them.
inline constexpr const char* FrequencyUnitWords = "Hz, kHz, MHz or GHz";

struct LengthReading {
    double Metres = 0;       // -0.0254 for an unknown unit word
    std::string NumberText;  // number part, spaces removed, first 16 characters
    std::string UnitText;    // unit word as compared (capitals, "UM" for µm), first 16 characters
    std::string TypedUnit;   // unit word as typed, for messages
    bool UnitKnown = true;   // false for a word no length takes
    bool NumberRead = true;  // false when the number part cannot be read: Metres is then -1 unit
};

// True for the unit words a length may end in (IN, MIL, MILS, THOU, UM or µm,
// MM, CM, M, AWG), in any case; the empty word (inches) is not one. The micro
// sign may be U+00B5 or the Greek mu U+03BC, in UTF-8.
bool IsLengthUnitWord(std::string_view word);

// A length such as "0.5 mm", "12awg", "36mil" or "0.2": spaces are removed
// anywhere, the run of non-digits at the end is the unit word (none for
// inches, or one IsLengthUnitWord takes), the rest is the number. The number
// is read from the whole rest, NumberText keeps its first 16 characters. An
// unreadable number counts as -1 in the given unit, with NumberRead false; an
// unknown unit word gives -1 inch and UnitKnown false. A number too large for
// its unit gives an infinite length.
LengthReading ParseLength(std::string_view text);

// True for the unit words a frequency may end in (HZ, KHZ, MHZ, GHZ), in any
// case; the empty word (MHz) is not one.
bool IsFrequencyUnitWord(std::string_view word);

struct FrequencyReading {
    std::optional<double> MHz;  // nothing when the number cannot be read or the unit is unknown
    std::string NumberText;     // number part, spaces removed
    std::string TypedUnit;      // unit word as typed; empty for none
    bool UnitKnown = true;      // false for a word no frequency takes
};

// A frequency such as "2.4 GHz", "100kHz" or "10": spaces removed, the run
// of non-digits at the end is the unit word (none for MHz, or HZ, KHZ, MHZ,
// GHZ in any case), the rest is the number. The value in MHz is the typed
// number with its decimal point moved (DecimalShift), so that "1 GHz" is
// 1000 MHz exactly and a decade stays a decade.
FrequencyReading ParseFrequency(std::string_view text);

}  // namespace zelko
