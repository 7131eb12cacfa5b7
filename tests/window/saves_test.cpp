// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that fail, on real folders: the store says why (the folder, and a reason a player
// understands) and sees when writing works again; the game tells the player once when saving
// starts failing and again when a save that had worked fails, plays on meanwhile, tries again at
// every save point and catches up without a word once a save works again. A save that fails as
// the game ends is told before it goes, unless the system asked it to end.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>

#include "platform/history_files.h"
#include "platform/qsettings_store.h"
#include "support/game_fixture.h"

namespace kivra {
namespace {

using test::GameTest;
using test::kLosing;

// ---- What the store says ------------------------------------------------------------------------

// A way the records' folder cannot take them, and how it is mended. `spoil` returns why it cannot
// be made here (a memory disk needs the right to mount one), or empty text.
struct Spoiled {
    const char* name;
    std::function<std::string(const QString& folder, const QString& file)> spoil;
    std::function<void(const QString& folder, const QString& file)> mend;
    bool folderOfTheFile;  // the problem names the file's folder (else the folder above it)
    const char* reason;
};

void PrintTo(const Spoiled& s, std::ostream* os) { *os << s.name; }

// Root passes by a folder's permissions: while a case needs them to hold, this thread gives up
// that right (and takes it back after), so that root meets them as every other user does.
class PermissionsHold {
public:
    static std::string hold() {
        if (::geteuid() != 0) return {};
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (::syscall(SYS_capget, &header, saved_) != 0) return "the thread's rights cannot be read";
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) lowered[cap / 32].effective &= ~(1u << (cap % 32));
        if (::syscall(SYS_capset, &header, lowered) != 0) return "root cannot give up passing by permissions here";
        held_ = true;
        return {};
    }
    static void release() {
        if (!held_) return;
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        ::syscall(SYS_capset, &header, saved_);
        held_ = false;
    }

private:
    static inline __user_cap_data_struct saved_[2]{};
    static inline bool held_ = false;
};

// A small memory disk on `folder`, for what only a disk can do (be read-only, be full).
std::string mountMemoryDisk(const QString& folder, unsigned long flags) {
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", flags, "size=64k") != 0)
        return "no memory disk can be mounted here: " + std::string(std::strerror(errno));
    return {};
}

const Spoiled kSpoiled[] = {
    {"a folder in the file's place",
     [](const QString&, const QString& file) {
         QFile::remove(file);
         return QDir().mkpath(file) ? std::string() : "cannot make the folder";
     },
     [](const QString&, const QString& file) { QDir(file).removeRecursively(); }, true,
     "a folder named kivraslot.conf stands where the records' file should be"},
    {"a file in the folder's place",
     [](const QString& folder, const QString&) {
         QDir(folder).removeRecursively();
         QFile f(folder);
         return f.open(QIODevice::WriteOnly) ? std::string() : "cannot make the file";
     },
     [](const QString& folder, const QString&) { QFile::remove(folder); }, true,
     "a file stands where that folder should be"},
    {"a read-only folder",
     [](const QString& folder, const QString&) {
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         return PermissionsHold::hold();
     },
     [](const QString& folder, const QString&) {
         PermissionsHold::release();
         QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
     },
     true, "the folder is read-only"},
    {"a read-only disk",
     [](const QString& folder, const QString&) { return mountMemoryDisk(folder, MS_RDONLY); },
     [](const QString& folder, const QString&) {
         ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_REMOUNT, "size=64k");
     },
     true, "the disk it is on is read-only"},
    {"a full disk",
     [](const QString& folder, const QString&) {
         std::string failed = mountMemoryDisk(folder, 0);
         if (!failed.empty()) return failed;
         QFile filler(folder + "/filler");
         if (!filler.open(QIODevice::WriteOnly)) return std::string("cannot fill the disk");
         const QByteArray block(4096, 'x');
         while (filler.write(block) == block.size() && filler.flush()) {
         }
         return std::string();
     },
     [](const QString& folder, const QString&) { QFile::remove(folder + "/filler"); }, true, "the disk is full"},
};

class StoreProblems : public ::testing::TestWithParam<Spoiled> {
protected:
    void TearDown() override {
        PermissionsHold::release();
        ::umount2(QFile::encodeName(folder()).constData(), MNT_DETACH);  // where a case mounted a disk
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString folder() const { return dir_.filePath("kivraslot"); }
    QString file() const { return folder() + "/kivraslot.conf"; }
    QTemporaryDir dir_;
};

TEST_P(StoreProblems, SaysWhyAndSeesWhenItWorksAgain) {
    const Spoiled& s = GetParam();
    ASSERT_TRUE(QDir().mkpath(folder()));
    QSettingsStore store(file());
    ASSERT_TRUE(store.write("player1", "bank", "100") && store.sync());
    EXPECT_FALSE(store.problem().has_value());

    const std::string cannot = s.spoil(folder(), file());
    if (!cannot.empty()) GTEST_SKIP() << cannot;
    store.write("player1", "bank", "200");
    EXPECT_FALSE(store.sync());
    const auto problem = store.problem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->folder, QDir::toNativeSeparators(folder()).toStdString());
    EXPECT_EQ(problem->reason, s.reason);
    store.write("player1", "bank", "250");
    EXPECT_FALSE(store.sync()) << "a failing store keeps failing";

    // Once the folder can take the file again, the next save writes it, and says so.
    s.mend(folder(), file());
    store.write("player1", "bank", "300");
    EXPECT_TRUE(store.sync());
    EXPECT_FALSE(store.problem().has_value());
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("player1/bank").toString(), "300");
}

INSTANTIATE_TEST_SUITE_P(Folders, StoreProblems, ::testing::ValuesIn(kSpoiled), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The copy of the game that plays a set of records keeps its lock beside their file, found before
// the store is opened: it must be the very file the store then uses, or two copies on one file
// would not see each other (and copies on different files would keep each other out).
TEST(StoreFile, TheRecordsAreWhereTheyAreLookedForBeforeTheStoreOpens) {
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    EXPECT_EQ(QSettingsStore::userFileName(), config.filePath("kivraslot/kivraslot.conf"));
    EXPECT_EQ(QSettingsStore().fileName(), QSettingsStore::userFileName());
    if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", saved);
}

// ---- What the player is told ----------------------------------------------------------------------

class Saves : public GameTest {
protected:
    // A folder where the records' file should be: a save cannot replace it, for anyone.
    void spoil() {
        QFile::remove(platform.storeFile());
        ASSERT_TRUE(QDir().mkpath(platform.storeFile()));
    }
    void mend() { ASSERT_TRUE(QDir(platform.storeFile()).removeRecursively()); }
    QString storedBank() const {
        return QSettings(platform.storeFile(), QSettings::IniFormat).value("player1/bank").toString();
    }
    std::string folder() const {
        return QDir::toNativeSeparators(QFileInfo(platform.storeFile()).absolutePath()).toStdString();
    }
};

TEST_F(Saves, AFailingSaveIsToldOnceAndTriedAgainUntilItWorks) {
    spoil();
    test::clickWithMouse(console().notes);  // Fast Money saves at once
    ASSERT_EQ(platform.notices.size(), 1u) << "the player is told";
    const test::TestPlatform::Box& notice = platform.notices[0];
    EXPECT_EQ(notice.title, "Dedir_Kivra");
    EXPECT_EQ(notice.icon, MsgIcon::Warning);
    EXPECT_NE(notice.text.find("Progress Cannot Be Saved !!"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find("\r" + folder() + "\r"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find("because a folder named kivraslot.conf stands where the records' file should be."),
              std::string::npos)
        << notice.text;
    EXPECT_TRUE(platform.boxes.empty()) << "the message does not wait: the game goes on";
    EXPECT_EQ(text(meters().PANELBANK), "5000");

    // Play goes on; the saves keep failing, and nothing more is said.
    test::clickWithMouse(console().COINSIN);
    scriptPaidSpin(kLosing);
    test::clickWithMouse(console().play[1]);
    finishSpin();
    EXPECT_EQ(platform.notices.size(), 1u);
    EXPECT_TRUE(session().saves().failing());

    // The folder is put right: the next save writes everything since, without a word.
    mend();
    test::clickWithMouse(console().COINSIN);
    EXPECT_FALSE(session().saves().failing());
    EXPECT_EQ(storedBank().toInt(), record().bank);
    EXPECT_EQ(record().bank, 5000 + 20 - 25 + 20);
    EXPECT_EQ(platform.notices.size(), 1u);

    // A save that worked starts failing: the player is told again.
    spoil();
    test::clickWithMouse(console().COINSIN);
    EXPECT_EQ(platform.notices.size(), 2u);
    EXPECT_TRUE(platform.boxes.empty());
}

// The game history is kept at the same moments as the record: when its folder cannot take it, the
// player is told in the same way, naming that folder, and the next save that works keeps it again.
TEST_F(Saves, AHistoryThatCannotBeKeptIsToldToo) {
    const QString folder = static_cast<HistoryFiles*>(platform.historyStore())->folder();
    QDir(folder).removeRecursively();
    {
        QFile blocker(folder);  // a file where the history's folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    test::clickWithMouse(console().notes);
    ASSERT_EQ(platform.notices.size(), 1u);
    const std::string& text = platform.notices[0].text;
    EXPECT_NE(text.find("Progress Cannot Be Saved !!"), std::string::npos) << text;
    EXPECT_NE(text.find(QDir::toNativeSeparators(folder).toStdString()), std::string::npos) << text;
    EXPECT_NE(text.find("because a file stands where that folder should be."), std::string::npos) << text;
    EXPECT_EQ(storedBank().toInt(), record().bank) << "the record itself was saved";

    ASSERT_TRUE(QFile::remove(folder));
    scriptPaidSpin(kLosing);
    test::clickWithMouse(console().play[1]);
    finishSpin();
    EXPECT_FALSE(session().saves().failing());
    EXPECT_TRUE(QFile::exists(folder + "/player1.json")) << "the history is kept again";
    EXPECT_EQ(platform.notices.size(), 1u) << "and nothing more is said";
}

// The save made as the game ends is the first to fail: the player hears of it before the game
// goes (a message that waits, as nothing more will be tried), unless the system asked the game to
// end, when there may be no one to read it. Told already, it is not told again.
TEST_F(Saves, AFailingLastSave) {
    struct Way {
        const char* name;
        std::function<void(Kivra&)> leave;
        bool toldAtTheEnd;
    };
    const Way ways[] = {
        {"&exit", [](Kivra& g) { test::clickMenu(g, g.mnuexit); }, true},
        {"title bar", [](Kivra& g) { g.close(); }, true},
        {"the system asks", [](Kivra& g) { g.endOnRequest(); }, false},
    };
    for (const bool toldBefore : {false, true})
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (toldBefore ? ", told before" : ""));
            if (QFileInfo(platform.storeFile()).isDir()) mend();
            start();
            test::clickWithMouse(console().notes);
            ASSERT_EQ(storedBank(), QString::number(record().bank));
            spoil();
            if (toldBefore) test::clickWithMouse(console().COINSIN);
            platform.clearRecords();
            way.leave(*game);
            EXPECT_FALSE(game->isVisible());
            const bool told = way.toldAtTheEnd && !toldBefore;
            ASSERT_EQ(platform.boxes.size(), told ? 1u : 0u);
            EXPECT_TRUE(platform.notices.empty()) << "a message that does not wait would go with the game";
            if (told) {
                EXPECT_NE(platform.boxes[0].text.find("Progress Could Not Be Saved !!"), std::string::npos);
                EXPECT_NE(platform.boxes[0].text.find("\r" + folder() + "\r"), std::string::npos);
                EXPECT_EQ(platform.boxes[0].icon, MsgIcon::Warning);
            }
        }
}

}  // namespace
}  // namespace kivra
