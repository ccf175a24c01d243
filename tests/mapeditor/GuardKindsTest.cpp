// SPDX-License-Identifier: GPL-3.0-or-later
// "Any guard of this kind at any difficulty": each game's actors grouped from its spawns table,
// checked against the games' own rule for their codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "mapeditor/FindReplace.h"
#include "mapeditor/GameFacts.h"

namespace {

const GuardKind* Named(const std::vector<GuardKind>& kinds, const std::string& name) {
    const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const GuardKind& k) { return k.name == name; });
    return it == kinds.end() ? nullptr : &*it;
}

// The game's rule: four codes (one per direction) at the easiest difficulties, the same four
// `step` codes further on for "Bring 'em on!" and twice that for "I am Death incarnate!".
std::vector<unsigned> ByRule(unsigned first, unsigned step) {
    std::vector<unsigned> codes;
    for (unsigned difficulty = 0; difficulty < 3; ++difficulty)
        for (unsigned direction = 0; direction < 4; ++direction)
            codes.push_back(first + difficulty * step + direction);
    return codes;
}

TEST(GuardKinds, EachKindHoldsEveryDirectionAndDifficultyCodeOfItsActor) {
    const struct {
        const char* game;
        int levels;
        const char* name;
        std::vector<unsigned> codes;
    } cases[] = {
        {"WL6", 60, "Guard", ByRule(108, 36)},
        {"WL6", 60, "Guard patrol", ByRule(112, 36)},
        {"WL6", 60, "Officer", ByRule(116, 36)},
        {"WL6", 60, "SS patrol", ByRule(130, 36)},
        {"WL6", 60, "Dog", ByRule(134, 36)},
        {"WL6", 60, "Mutant", ByRule(216, 18)},
        {"WL6", 60, "Mutant patrol", ByRule(220, 18)},
        {"WL6", 60, "Hitler", {178}},
        {"WL1", 10, "Guard", ByRule(108, 36)},
        {"SOD", 21, "Guard", ByRule(108, 36)},
        {"SOD", 21, "SS", ByRule(126, 36)},
        {"SOD", 21, "Mutant patrol", ByRule(220, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " " + c.name);
        const std::vector<GuardKind> kinds = GuardKinds(FactsFor(c.game, c.levels));
        const GuardKind* kind = Named(kinds, c.name);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->codes, c.codes);
    }
}

TEST(GuardKinds, EveryActorCodeIsInExactlyOneKind) {
    for (const char* game : {"WL6", "SOD"}) {
        SCOPED_TRACE(game);
        const GameFacts& facts = FactsFor(game, 0);
        std::multiset<unsigned> listed;
        for (const GuardKind& kind : GuardKinds(facts)) {
            EXPECT_FALSE(kind.name.empty());
            EXPECT_EQ(kind.name.find(','), std::string::npos) << kind.name;
            listed.insert(kind.codes.begin(), kind.codes.end());
        }
        std::multiset<unsigned> actors;
        for (unsigned code = 0; code < facts.spawns.size(); ++code)
            if (facts.Kind(code) == SpawnKind::Actor)
                actors.insert(code);
        EXPECT_EQ(listed, actors);
    }
}

}  // namespace
