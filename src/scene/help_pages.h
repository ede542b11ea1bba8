#pragma once
// What the help window teaches, page by page: the game's own pieces, specials, obstacles and goals,
// each pictured with a line saying what it does.
namespace tessera {

class GameObject;
class Tutorial;

/// The pages and their dots inside `panel`, handed to `pages`.
void BuildHelpPageContents(GameObject& panel, Tutorial& pages);

}  // namespace tessera
