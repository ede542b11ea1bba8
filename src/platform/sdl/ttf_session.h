#pragma once
// SDL2_ttf counts its users: every part that draws text holds a session while it does.
#include <SDL_ttf.h>

#include <string>

namespace tessera {

/// One user of SDL2_ttf, started and ended with the object, so the library stays up while any user needs it.
class TtfSession {
public:
    /// Starts SDL2_ttf for this user; ok says whether it did.
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    /// SDL2_ttf started, so fonts can be opened.
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace tessera
