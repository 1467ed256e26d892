// Fuzzes the monster AI's table parsers and the interpreter: the first byte picks the pattern or the
// reaction text; a pattern text that parses is then run for a few decision ticks of every pattern
// number at several health levels. Parsing must stop cleanly on any text and a tick must never read
// outside the parsed arrays.
#include "ai/FSM.h"
#include "battle/ServerActor.h"
#include "battle/ServerSimulator.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using namespace qorn;

void RunTicks(const std::shared_ptr<const Battle::AiTables>& tables) {
    ServerSimulator simulation;
    simulation.SeedRandom(7);
    auto player = ServerActor::Create(&simulation);
    player->team = TeamType::Red;
    simulation.AddActor(player);
    auto monster = ServerActor::Create(&simulation);
    monster->remoteId = 1;
    monster->team = TeamType::Blue;
    monster->target = player;
    monster->SetMaxHp(100);
    simulation.AddActor(monster);
    for (int number = 0; number <= 30; ++number) {
        Battle::FSM fsm(tables);
        monster->type = number;
        for (int hp : {100, 60, 30, 5, 0})
            for (int tick = 0; tick < 12; ++tick) {
                monster->SetHp(hp);
                fsm.Fsm(*monster);
                fsm.Fsm_defence(*monster, tick % 8);
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        Battle::ReactionTable::Parse(text);
        return 0;
    }
    Battle::PatternTable::ParseResult parsed = Battle::PatternTable::Parse(text);
    if (!parsed.table)
        return 0;
    auto tables = std::make_shared<Battle::AiTables>();
    tables->patterns = parsed.table;
    tables->reactions = Battle::ReactionTable::Parse("").table;
    RunTicks(tables);
    return 0;
}
