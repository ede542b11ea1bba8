// What building a level's field costs: every cell with its layers and the outline, for the widest
// board, as the level start does it once per level.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "scene/board_templates.h"

namespace tessera {
namespace {

std::string NineByNine() {
    std::string text = "MODE 3\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 5\nSTARS 1000/2000/3000\n";
    const std::vector<std::string> rows{"00 10 20 50 13 50 20 10 00", "10 14 24 10 10 10 24 14 10",
                                        "10 16 10 17 00 17 10 16 10"};
    for (int row = 0; row < 9; ++row) text += rows[size_t(row % 3)] + "\n";
    return text;
}

void BM_BuildNineByNineField(benchmark::State& state) {
    Engine engine;
    std::vector<std::string> errors;
    engine.sprites().LoadFolder(std::string(TESSERA_SOURCE_ASSETS) + "/sprites", errors);
    RegisterBoardTemplates(engine.scene());
    auto& level = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    ApplyBoardLayout(level);
    ProcessGameDataFromString(level, NineByNine());
    for (auto _ : state) {
        GameObject* field = GameObject::Create("GameField");
        field->SetActive(false);
        level.GameField = field;
        level.GenerateLevel();
        level.GenerateOutline();
        GameObject::Destroy(field);
        engine.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_BuildNineByNineField)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessera
