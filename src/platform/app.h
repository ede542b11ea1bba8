#pragma once
// App services the game asks of the platform: quit, open a web page, load a scene by name, and the
// date and time as text.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace tessera {

/// What the game asks of the device it runs on, behind one object so tests can stand in for each part.
class App {
public:
    /// Ends the run once the current frame is done.
    void Quit();
    /// Opens a web page in the system browser; true only when the browser took it. Only http and
    /// https addresses are opened; anything else (a file, a command, no address) is refused and
    /// logged.
    bool OpenURL(std::string_view url);
    /// Replaces the scene by the one registered as `name` at the end of the frame; false for an unknown name.
    bool LoadScene(std::string_view name);

    /// The date and time in UTC as ISO 8601 text ("2026-12-23T11:31:04Z"), which reads back the
    /// same on any device locale, and across a change of time zone or of daylight-saving time.
    std::string NowText() const;
    /// Reads such a text back, or one without the "Z" as earlier versions stamped it, in the
    /// device's local time. False when it is neither, or names a time the clock cannot hold.
    static bool ParseTimeText(std::string_view text, std::chrono::system_clock::time_point& out);
    /// The wall clock, or a test's stand-in: the one date game code may read (the life countdown's).
    std::chrono::system_clock::time_point Now() const { return clock_ ? clock_() : std::chrono::system_clock::now(); }

    /// Tests and tools replace the wall clock and the browser. The opener answers whether the page
    /// opened; without one nothing opens.
    void SetClock(std::function<std::chrono::system_clock::time_point()> clock) { clock_ = std::move(clock); }
    /// Where OpenURL hands a checked address; tests keep it to see what would have opened.
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
    /// The last address OpenURL accepted, for tests.
    const std::string& lastOpenedUrl() const { return lastUrl_; }

private:
    std::function<std::chrono::system_clock::time_point()> clock_;
    std::function<bool(const std::string&)> opener_;
    std::string lastUrl_;
};

}  // namespace tessera
