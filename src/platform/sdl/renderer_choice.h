#pragma once
// Picks the window's renderer by what it really draws. A renderer that opens may still show
// nothing: SDL's OpenGL renderer without shaders loses its texturing after a picture is uploaded
// between two drawn ones, and every later picture comes out as a white box, the whole window white.
// So each candidate draws a small known frame, read back before it is kept; one that does not
// come out is closed and the next is tried. Each candidate passed over costs a start of its driver
// and a test frame (a software OpenGL compiles what the frame draws), so the one that drew last
// time is remembered in a file and tried first: it still draws the test frame before it is kept.
//
//   std::string chosen, error;
//   SDL_Renderer* renderer = OpenDrawingRenderer(window, dataDir / "renderer.txt", chosen, error);
#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

/// One renderer to try: an SDL render driver by name, the OpenGL one with or without shaders.
struct RendererCandidate {
    /// The SDL render driver's name ("opengl", "opengles2", "software").
    std::string driver;
    bool shaders = true;  ///< only the "opengl" driver can draw without them
    /// How the log and the tests name it, e.g. "opengl (fixed pipeline)".
    std::string Describe() const;
};

/// The renderers to try, in order: the one the player named in SDL_RENDER_DRIVER first, then every
/// driver SDL has in SDL's own order; within each of the two, the candidate described as
/// `remembered` (the one that drew last time) goes first. OpenGL comes without shaders first (SDL
/// would compile a program for every video format at start, 8 MB a software OpenGL keeps) and
/// again with them.
std::vector<RendererCandidate> RendererCandidates(const std::vector<std::string>& drivers, const char* named,
                                                  std::string_view remembered = {});

/// The description of the renderer that `file` remembers, when it is one of `drivers`' candidates;
/// empty when there is no file yet. A file that cannot be read or names no candidate is said on
/// the log in one line and gives empty too.
std::string RememberedRenderer(const std::filesystem::path& file, const std::vector<std::string>& drivers);

/// Keeps `described` in `file` for RememberedRenderer; a file that cannot be written is said on
/// the log, and the next run tries the renderers in their usual order.
void RememberRenderer(const std::filesystem::path& file, const std::string& described);

/// True when `renderer` draws a known frame as drawn: a clear, a tinted and a half-clear picture,
/// a picture uploaded after another was drawn and a blended box, each read back with the
/// renderer's own read-back. Leaves the target cleared to black. A renderer that cannot read back
/// is taken at its word.
bool DrawsTestFrame(SDL_Renderer* renderer);

/// Opens the first candidate for `window` that draws the test frame, presenting with the display
/// where it can; `chosen` names it. Each one passed over is said on the log, in one line. With a
/// `memory` file, the one it remembers is tried first and the one chosen is kept there; an empty
/// path remembers nothing. nullptr with one sentence in `error` when none opens.
SDL_Renderer* OpenDrawingRenderer(SDL_Window* window, const std::filesystem::path& memory, std::string& chosen,
                                  std::string& error);

}  // namespace tessera
