#pragma once
// SDL2_ttf counts its users: every part that draws text holds a session while it does.
#include <SDL_ttf.h>

#include <string>

namespace tessera {

class TtfSession {
public:
    TtfSession() : ok_(TTF_Init() == 0) {}
    ~TtfSession() {
        if (ok_) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace tessera
