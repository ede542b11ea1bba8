/*
 * Hands the game's requests to quit, change scene or open a web page to the engine or the
 * installed opener, and turns the clock's time into text and back. NowText writes UTC with a
 * closing Z; ParseTimeText reads that form, or the same without the Z as local time. Both readings
 * end in OnTheClock, which leaves the output untouched when the time does not fit.
 */
#include "platform/app.h"

#include <cstdio>
#include <ctime>

#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {

void App::Quit() { Engine::Get().RequestQuit(); }

bool App::OpenURL(std::string_view url) {
    bool web = url.substr(0, 8) == "https://" || url.substr(0, 7) == "http://";
    bool printable = url.find_first_of(" \t\r\n\"'`;|&$<>\\") == std::string_view::npos;
    if (!web || !printable) {
        Log("Refused to open \"" + std::string(url) + "\": not a web address");
        return false;
    }
    if (!opener_ || !opener_(std::string(url))) {
        Log("Could not open \"" + std::string(url) + "\"");
        return false;
    }
    // Set only once the opener has returned true; a refused or failed address leaves the previous
    // one here.
    lastUrl_ = std::string(url);
    return true;
}

bool App::LoadScene(std::string_view name) { return Engine::Get().scene().LoadScene(name); }

namespace {

using Clock = std::chrono::system_clock;

/// `t` on the system clock, which counts nanoseconds in 64 bits (about 1678 to 2262): false for a
/// time outside that, which a stored text can name and the clock would overflow on.
bool OnTheClock(std::chrono::sys_seconds t, Clock::time_point& out) {
    // Both limits are cut to whole seconds toward zero, so they lie within the clock's range, and
    // comparing in seconds comes before the cast that could overflow.
    constexpr auto least = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::min());
    constexpr auto most = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max());
    if (t.time_since_epoch() < least || t.time_since_epoch() > most) return false;
    out = Clock::time_point(std::chrono::duration_cast<Clock::duration>(t.time_since_epoch()));
    return true;
}

}  // namespace

std::string App::NowText() const {
    std::time_t t = Clock::to_time_t(Now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

bool App::ParseTimeText(std::string_view text, Clock::time_point& out) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    const std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return false;
    // For "2026-12-23T11:31:04Z" consumed is 19 and the size 20, so the Z is the one character
    // left; without it both are 19. Any other tail fails both tests.
    const bool utc = consumed + 1 == int(s.size()) && s.back() == 'Z';
    if ((!utc && consumed != int(s.size())) || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60)
        return false;
    if (utc) {
        const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                               std::chrono::day(unsigned(day))};
        // The range check lets day 31 through for every month; this refuses 2026-02-31.
        if (!date.ok()) return false;
        return OnTheClock(std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                              std::chrono::seconds(second),
                          out);
    }
    // Earlier versions stamped the device's local time without saying so: read it as they did.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value has mktime work out whether daylight-saving time applied then.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return false;
    return OnTheClock(std::chrono::sys_seconds(std::chrono::seconds(t)), out);
}

}  // namespace tessera
