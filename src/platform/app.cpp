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
    lastUrl_ = std::string(url);
    return true;
}

bool App::LoadScene(std::string_view name) { return Engine::Get().scene().LoadScene(name); }

std::string App::LocalNowText() const {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool App::ParseLocalTime(std::string_view text, std::chrono::system_clock::time_point& out) {
    std::tm local{};
    int consumed = 0;
    std::string s(text);
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
        consumed != int(s.size()))
        return false;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60)
        return false;
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == std::time_t(-1)) return false;
    out = std::chrono::system_clock::from_time_t(t);
    return true;
}

}  // namespace tessera
