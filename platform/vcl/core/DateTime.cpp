/*
 * Supplies the current local time and turns times into text. A TDateTime counts days, with the
 * time of day as its fraction. TimeToStr fetches the shared format, and FormatTime splits the
 * value into fields and walks the format, replacing each specifier and copying the rest. The time
 * source and the format lie behind one mutex.
 */
#include "vcl/core/DateTime.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <strings.h>

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr long long kMillisecondsPerDay = 86400000;
constexpr double kUnixEpochDay = 25569.0;  // 1 January 1970 counted from 30 December 1899

TDateTime SystemNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm_gmtoff is the local offset from UTC in seconds, daylight saving included. With offset 0,
    // 06:00 on 1 January 1970 gives 25569 + 21600 / 86400 = 25569.25.
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(local.tm_gmtoff) +
                           static_cast<double>(now.tv_nsec) / 1e9;
    return kUnixEpochDay + seconds / kSecondsPerDay;
}

struct Clock {
    std::mutex mutex;
    // Empty means the system clock.
    vcl::NowSource source;
    std::string longTimeFormat = "hh:nn:ss";
};
Clock& TheClock() {
    static Clock clock;
    return clock;
}

struct TimeOfDay {
    unsigned hour, minute, second, millisecond;
};

// The time part of a TDateTime; negative values count their time of day away from midnight
// as well, as the class library does.
TimeOfDay SplitTime(TDateTime value) {
    long long ms = std::llround(std::fabs(value - std::trunc(value)) * static_cast<double>(kMillisecondsPerDay));
    // Rounding can reach a full day: 0.999999999 comes to 86399999.9 ms and rounds to 86400000,
    // which would otherwise show as hour 24.
    if (ms >= kMillisecondsPerDay) ms = 0;
    return {static_cast<unsigned>(ms / 3600000), static_cast<unsigned>(ms / 60000 % 60),
            static_cast<unsigned>(ms / 1000 % 60), static_cast<unsigned>(ms % 1000)};
}

enum class Field { Hour, Minute, Second, Millisecond, MarkerAsWritten, MarkerUpper };

struct Specifier {
    const char* text;  // matched without regard to case, longest first
    Field field;
    int digits;        // at least this many digits
};

// The first match wins, so a longer form must stand before its own beginning: with "h" first, "hh"
// would be read as two hours of one digit each.
constexpr Specifier kSpecifiers[] = {
    {"am/pm", Field::MarkerAsWritten, 0}, {"ampm", Field::MarkerUpper, 0}, {"zzz", Field::Millisecond, 3},
    {"hh", Field::Hour, 2},   {"h", Field::Hour, 1},   {"nn", Field::Minute, 2}, {"n", Field::Minute, 1},
    {"ss", Field::Second, 2}, {"s", Field::Second, 1},
};

// at must not lie past the end of format, as the unsigned subtraction would wrap round. The result
// points into the table, or is null for a plain character.
const Specifier* MatchAt(const std::string& format, size_t at) {
    for (const Specifier& s : kSpecifiers) {
        const size_t n = std::strlen(s.text);
        if (format.size() - at >= n && strncasecmp(format.c_str() + at, s.text, n) == 0) return &s;
    }
    return nullptr;
}

// The hour usually stands before the marker, so the whole format has to be searched before the
// first field is written. A marker inside quotes does not count.
bool UsesTwelveHours(const std::string& format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '\'' || format[i] == '"') {
            const size_t close = format.find(format[i], i + 1);
            // An open quote makes the rest of the format plain text, so no marker can follow.
            if (close == std::string::npos) return false;
            i = close;
            continue;
        }
        const Specifier* s = MatchAt(format, i);
        if (s && (s->field == Field::MarkerAsWritten || s->field == Field::MarkerUpper)) return true;
    }
    return false;
}

// Pads but never cuts: 7 at width 2 is "07", 123 stays "123".
std::string Digits(unsigned value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), '0');
    return text;
}

std::string Marker(const TimeOfDay& t, Field field, const char* written) {
    std::string marker = t.hour < 12 ? "AM" : "PM";
    // The first letter as written sets the case of the whole marker: at 15:00 "am/pm" gives "pm"
    // and "AM/PM" gives "PM".
    if (field == Field::MarkerAsWritten && std::islower(static_cast<unsigned char>(written[0]))) {
        for (char& c : marker) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return marker;
}

}  // namespace

TDateTime Now() {
    vcl::NowSource source;
    {
        Clock& clock = TheClock();
        std::lock_guard lock(clock.mutex);
        // Copied out so that the source runs without the lock; a source that itself reads the time
        // format would otherwise block on the mutex.
        source = clock.source;
    }
    return source ? source() : SystemNow();
}

TDateTime Time() {
    const TDateTime now = Now();
    // floor keeps the result from 0 up to 1 even for a negative value: -1.25 gives 0.75.
    return now - std::floor(now);
}

TDateTime EncodeTime(unsigned hour, unsigned min, unsigned sec, unsigned msec) {
    // The fields are not checked for range: 6:30 gives 23400000 / 86400000 = 0.2708, and hour 24
    // gives 1.0, a full day.
    return (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / static_cast<double>(kMillisecondsPerDay);
}

AnsiString GetLongTimeFormat() {
    Clock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    return clock.longTimeFormat;
}

void SetLongTimeFormat(const AnsiString& format) {
    Clock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    clock.longTimeFormat = format.str();
}

AnsiString TimeToStr(TDateTime value) { return FormatTime(GetLongTimeFormat(), value); }

AnsiString FormatTime(const AnsiString& formatText, TDateTime value) {
    const std::string& format = formatText.str();
    const TimeOfDay t = SplitTime(value);
    const bool twelveHours = UsesTwelveHours(format);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (format[i] == '\'' || format[i] == '"') {
            size_t close = format.find(format[i], i + 1);
            // A quote that is never closed takes in the rest of the format; i then ends past the
            // end and stops the loop.
            if (close == std::string::npos) close = format.size();
            out.append(format, i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const Specifier* s = MatchAt(format, i);
        if (!s) {
            out += format[i++];
            continue;
        }
        switch (s->field) {
            case Field::Hour: {
                unsigned hour = t.hour;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHours) hour = hour % 12 == 0 ? 12 : hour % 12;
                out += Digits(hour, s->digits);
                break;
            }
            case Field::Minute: out += Digits(t.minute, s->digits); break;
            case Field::Second: out += Digits(t.second, s->digits); break;
            case Field::Millisecond: out += Digits(t.millisecond, s->digits); break;
            case Field::MarkerAsWritten:
            case Field::MarkerUpper: out += Marker(t, s->field, format.c_str() + i); break;
        }
        // Moves on by the length of the specifier in the format, not by the number of digits
        // written.
        i += std::strlen(s->text);
    }
    return out;
}

namespace vcl {
// Returns the source that was in force, so a caller can put it back later; an empty source brings
// back the system clock.
NowSource SetNowSource(NowSource source) {
    Clock& clock = TheClock();
    std::lock_guard lock(clock.mutex);
    NowSource previous = std::move(clock.source);
    clock.source = std::move(source);
    return previous;
}
}  // namespace vcl
