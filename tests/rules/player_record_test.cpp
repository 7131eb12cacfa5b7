// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "session/player_record.h"
#include "support/memory_store.h"

namespace kivra {
namespace {

using test::MemoryStore;

// Expected rules: surrounding spaces are ignored, and decimals and exponents are accepted. Halves
// round to even (12.5 to 12, 13.5 to 14, -2.5 to -2). A value outside the signed range of the
// given bits, for example -32768 to 32767 for 16, is refused, as are trailing text, blanks, nan,
// inf, 1e400, hex and a doubled sign.
TEST(PlayerRecord, StoredValueConversion) {
    struct Case {
        const char* text;
        int bits;
        std::optional<i32> value;
    };
    const Case cases[] = {
        {" 12", 16, 12},          {"12 ", 16, 12},          {"12.5", 16, 12},       {"13.5", 16, 14},
        {"-2.5", 16, -2},         {"-32768", 16, -32768},   {"32768", 16, std::nullopt},
        {"32768", 32, 32768},     {"-32769", 16, std::nullopt}, {"1e3", 16, 1000},  {"abc", 16, std::nullopt},
        {"", 16, std::nullopt},   {"   ", 32, std::nullopt}, {"2147483647", 32, 2147483647},
        {"2147483648", 32, std::nullopt}, {"99999999999999999999", 32, std::nullopt}, {"+7", 16, 7},
        {"12abc", 16, std::nullopt}, {"nan", 32, std::nullopt}, {"inf", 32, std::nullopt},
        {"1e400", 32, std::nullopt}, {"0x10", 32, std::nullopt}, {"--1", 16, std::nullopt},
    };
    // The text is quoted in the message so that leading or trailing spaces show.
    for (const Case& c : cases) EXPECT_EQ(convertStoredValue(c.text, c.bits), c.value) << '"' << c.text << '"';
}

// An empty store gives the defaults: payout mode 4, reel speed 1, everything else 0 and no name.
// Saving to slot 1 then writes all ten keys under "player1" in a fixed order, with the name stored
// as "currentplayer".
TEST(PlayerRecord, FirstRunThenSaveWritesTheWholeRecordInOrder) {
    MemoryStore store;
    const PlayerRecord sv = loadPlayerRecordAtStartup(store);
    EXPECT_EQ(sv.machinepay, 4);
    EXPECT_EQ(sv.reelspeed, 1);
    EXPECT_EQ(sv.soundonoff, 0);
    EXPECT_EQ(sv.bank, 0);
    EXPECT_TRUE(sv.playername.empty());

    ASSERT_TRUE(savePlayerRecord(sv, 1, store));
    const std::vector<std::string> order = {
        "player1/soundonoff", "player1/machinepay", "player1/winroll", "player1/reelspeed", "player1/amountinvested",
        "player1/wager",      "player1/total",      "player1/bank",    "player1/games",     "player1/currentplayer"};
    EXPECT_EQ(store.writes, order);
    const char* expected[] = {"0", "4", "0", "1", "0", "0", "0", "0", "0", ""};
    // The expected values line up with the write order above, so this check assumes kRecordKeys
    // lists the keys in that same order.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(store.values[std::make_pair("player1", std::string(kRecordKeys[i]))], expected[i]);
}

// At startup a payout mode of 0 comes back as 4 and a reel speed of -3 as 1. An unreadable credit
// comes back as 0. Readable values such as the wager of 250 and the name are kept.
TEST(PlayerRecord, StartUpFloorsAndKeepsWhatItCannotRead) {
    MemoryStore store;
    store.values[std::make_pair("player1", "machinepay")] = "0";
    store.values[std::make_pair("player1", "reelspeed")] = "-3";
    store.values[std::make_pair("player1", "bank")] = "lots";
    store.values[std::make_pair("player1", "wager")] = "250";
    store.values[std::make_pair("player1", "currentplayer")] = "Bob";
    const PlayerRecord sv = loadPlayerRecordAtStartup(store);
    EXPECT_EQ(sv.machinepay, 4);
    EXPECT_EQ(sv.reelspeed, 1);
    EXPECT_EQ(sv.bank, 0);
    EXPECT_EQ(sv.wager, 250);
    EXPECT_EQ(sv.playername, "Bob");
}

// Startup reads only "player1", whatever other slots hold.
TEST(PlayerRecord, StartUpAlwaysReadsSlotOne) {
    MemoryStore store;
    store.values[std::make_pair("player3", "bank")] = "999";
    store.values[std::make_pair("player1", "bank")] = "5";
    const PlayerRecord sv = loadPlayerRecordAtStartup(store);
    EXPECT_EQ(sv.bank, 5);
}

// Slot 2 holds only some keys, and each readable value found replaces the field. Its stored reel
// speed of 8 still ends as 1 because missing keys count as unreadable. A vacant slot resets every
// field except sound. In slot 4 the unreadable credit gives 0 and also forces reel speed 1.
TEST(PlayerRecord, SelectingASlot) {
    MemoryStore store;
    store.values[std::make_pair("player2", "soundonoff")] = "0";
    store.values[std::make_pair("player2", "reelspeed")] = "8";
    store.values[std::make_pair("player2", "bank")] = "700";
    store.values[std::make_pair("player2", "currentplayer")] = "Ann";
    store.values[std::make_pair("player4", "reelspeed")] = "8";
    store.values[std::make_pair("player4", "bank")] = "not a number";

    PlayerRecord sv;
    sv.soundonoff = -1;
    sv.bank = 123;
    loadPlayerRecordForSlot(2, sv, store);  // a readable record... with most keys missing
    EXPECT_EQ(sv.bank, 700);
    EXPECT_EQ(sv.playername, "Ann");
    EXPECT_EQ(sv.soundonoff, 0);
    EXPECT_EQ(sv.reelspeed, 1) << "missing keys are unreadable and give reel speed 1";

    sv.soundonoff = -1;
    loadPlayerRecordForSlot(5, sv, store);  // vacant
    EXPECT_EQ(sv.soundonoff, -1) << "the sound of the player before stays";
    EXPECT_EQ(sv.machinepay, 4);
    EXPECT_EQ(sv.winroll, 0);
    EXPECT_EQ(sv.reelspeed, 1);
    EXPECT_EQ(sv.bank, 0);
    EXPECT_TRUE(sv.playername.empty());

    loadPlayerRecordForSlot(4, sv, store);
    EXPECT_EQ(sv.bank, 0);
    EXPECT_EQ(sv.reelspeed, 1);
}

TEST(PlayerRecord, AnUnreadableNumberGivesReelSpeedOneWhereItIsMet) {
    // Selecting a slot reads the keys in the save order: an unreadable number sets reel speed 1
    // there and reading goes on, so a "reelspeed" read after it replaces the 1.
    struct Case {
        const char* name;
        const char* key;
        const char* text;
        i16 reelspeed;
    };
    const Case cases[] = {
        {"all readable", "bank", "700", 8},
        {"empty sound before the speed", "soundonoff", "", 8},
        {"payout out of range before the speed", "machinepay", "70000", 8},
        {"the speed itself unreadable", "reelspeed", "fast", 1},
        {"unreadable credit after the speed", "bank", "lots", 1},
        {"missing games, the last number", "games", nullptr, 1},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        const std::pair<const char*, const char*> record[] = {
            {"soundonoff", "-1"}, {"machinepay", "3"}, {"winroll", "1"},   {"reelspeed", "8"},  {"amountinvested", "900"},
            {"wager", "300"},     {"total", "100"},    {"bank", "700"},    {"games", "12"},     {"currentplayer", "Ann"}};
        for (const auto& [key, value] : record) store.values[std::make_pair("player2", key)] = value;
        // A null text means the key is removed rather than set.
        if (c.text) store.values[std::make_pair("player2", c.key)] = c.text;
        else store.values.erase(std::make_pair("player2", c.key));
        PlayerRecord sv;
        loadPlayerRecordForSlot(2, sv, store);
        EXPECT_EQ(sv.reelspeed, c.reelspeed) << c.name;
        // The name is read in every case, so an unreadable number does not stop the rest of the
        // record from loading.
        EXPECT_EQ(sv.playername, "Ann") << c.name;
    }
}

// A full save and load through slot 6, including a name with a comma and a non-ASCII letter. Sound
// starts at 0 in the target so that reading -1 proves it was loaded. readSlotName gives an empty
// name for a slot never saved.
TEST(PlayerRecord, AWholeRecordReadsBackAsSaved) {
    MemoryStore store;
    PlayerRecord sv;
    sv.soundonoff = -1;
    sv.machinepay = 3;
    sv.winroll = 1;
    sv.reelspeed = 10;
    sv.amountinvested = 5040;
    sv.wager = 3000;
    sv.total = 2750;
    sv.bank = 4790;
    sv.games = 120;
    sv.playername = "Zoë, the 2nd";
    ASSERT_TRUE(savePlayerRecord(sv, 6, store));
    PlayerRecord back;
    back.soundonoff = 0;
    loadPlayerRecordForSlot(6, back, store);
    EXPECT_EQ(back.soundonoff, -1);
    EXPECT_EQ(back.machinepay, 3);
    EXPECT_EQ(back.winroll, 1);
    EXPECT_EQ(back.reelspeed, 10);
    EXPECT_EQ(back.amountinvested, 5040);
    EXPECT_EQ(back.wager, 3000);
    EXPECT_EQ(back.total, 2750);
    EXPECT_EQ(back.bank, 4790);
    EXPECT_EQ(back.games, 120);
    EXPECT_EQ(back.playername, "Zoë, the 2nd");
    EXPECT_EQ(readSlotName(6, store), "Zoë, the 2nd");
    EXPECT_EQ(readSlotName(2, store), "");
}

// The fourth argument replaces the bank when it is stored: 640 is written although the record
// holds 100.
TEST(PlayerRecord, StoredCreditCanIncludeMoneyNotYetCollected) {
    MemoryStore store;
    PlayerRecord sv;
    sv.bank = 100;
    savePlayerRecord(sv, 1, store, 640);
    EXPECT_EQ(store.values[std::make_pair("player1", "bank")], "640");
}

TEST(PlayerRecord, AFailingStoreIsReported) {
    MemoryStore store;
    // With writes refused, both saving and writing the notice flag report failure.
    store.refuseWrites = true;
    const PlayerRecord sv;
    EXPECT_FALSE(savePlayerRecord(sv, 1, store));
    EXPECT_FALSE(writeNoticeFlag(store));
}

// The notice flag lives under "notice"/"autoplay". A missing or unparsable value reads as no
// value, and writing it stores "-1".
TEST(PlayerRecord, NoticeFlag) {
    MemoryStore store;
    EXPECT_FALSE(readNoticeFlag(store).has_value());
    store.values[std::make_pair("notice", "autoplay")] = "garbage";
    EXPECT_FALSE(readNoticeFlag(store).has_value());
    ASSERT_TRUE(writeNoticeFlag(store));
    EXPECT_EQ(store.values[std::make_pair("notice", "autoplay")], "-1");
    EXPECT_EQ(readNoticeFlag(store), std::optional<i16>(-1));
}

}  // namespace
}  // namespace kivra
