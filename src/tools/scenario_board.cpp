/*
 * Translates board tokens to and from text. ParseBoardToken and FormatBoardToken mirror each
 * other, so a new kind has to be added to both.
 */
#include "tools/scenario_board.h"

namespace tessera {

std::optional<BoardToken> ParseBoardToken(std::string_view t) {
    using K = BoardToken::Kind;
    if (t == ".") return BoardToken{K::Empty, 0};
    if (t == "#") return BoardToken{K::NoPieceCell, 0};
    if (t == "B") return BoardToken{K::Bomb, 0};
    if (t == "I1" || t == "I2") return BoardToken{K::Ingredient, t[1] - '0'};
    // The fixed tokens are dealt with above, so only a colour digit with at most one letter may
    // pass: `6` and `3hv` are refused. The empty test must come before `t[0]` is read.
    if (t.empty() || t.size() > 2 || t[0] < '0' || t[0] > '5') return std::nullopt;
    int color = t[0] - '0';
    if (t.size() == 1) return BoardToken{K::Plain, color};
    switch (t[1]) {
        case 'h': return BoardToken{K::Horizontal, color};
        case 'v': return BoardToken{K::Vertical, color};
        case 'p': return BoardToken{K::Package, color};
        default: return std::nullopt;
    }
}

std::string FormatBoardToken(const BoardToken& token) {
    using K = BoardToken::Kind;
    // Made for every kind, but used only by those whose value is a colour.
    std::string color(1, char('0' + token.value));
    switch (token.kind) {
        case K::Empty: return ".";
        case K::NoPieceCell: return "#";
        case K::Plain: return color;
        case K::Horizontal: return color + "h";
        case K::Vertical: return color + "v";
        case K::Package: return color + "p";
        case K::Bomb: return "B";
        case K::Ingredient: return "I" + std::to_string(token.value);
    }
    return "?";
}

}  // namespace tessera
