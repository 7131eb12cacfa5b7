// The main window `kivra`: the whole game. It owns the state record, the controls through which
// the game shows itself, its eight timers and its menus. The handlers are defined in the folders
// of the subsystems they belong to; every decision and every sum is asked of the rules.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <map>

#include "core/controls.h"
#include "core/machine_state.h"
#include "core/platform.h"
#include "features/gamble.h"
#include "core/sound_catalogue.h"

class QAction;
class QLabel;
class QPushButton;

namespace kivra {

class Kivra : public QMainWindow {
    Q_OBJECT
public:
    Kivra(Platform& platform, SharedValues& shared, QWidget* parent = nullptr);
    ~Kivra() override;

    // Start-up: the window's Load event. Returns false when the program must end at once (a
    // desktop that is not at 96 dots per inch).
    bool load();
    // The player's record has been read: from here on the game stores it.
    bool started() const { return recordRead_; }

    MachineState& state() { return st_; }
    SharedValues& shared() { return sv_; }
    Platform& platform() { return platform_; }

    // ---- Credit, lines and bet -------------------------------------------------------------
    void COINSIN_Click();
    void notes_Click();
    void payline_Click(int index);  // 1..5
    void play_Click(int index);     // 1..6
    // The window's KeyPress: returns true when the key must not go on to the focused control.
    bool Form_KeyPress(int keyAscii);
    // Presses the bet button of the current bet. Inside a running spin the press is posted and
    // runs when the spin handler has returned.
    void pressCurrentBet();
    static int betButtonFor(int betperline);  // 1..6

    // ---- Autoplay --------------------------------------------------------------------------------
    void autoplayon_Click();
    void autoplayoff_Click();
    void tmrautospin_Timer();

    // ---- Win displays ---------------------------------------------------------------------------
    void tmrlineflash_Timer();
    // One tick of the win-line display without its pause; false when the display has ended.
    bool drawWinLineTick();
    void Timerwincounter_Timer();

    // ---- Free spins, feature animations and dice ------------------------------------------------
    void takewin_Click();
    void Timerscatters_Timer();
    void Timer4_Timer();
    void timerwild_Timer();
    void Timerrespin_Timer();
    void tmrdice_Timer();

    // ---- Gamble ----------------------------------------------------------------------------------
    void doublebutton_Click();
    void betred_Click();
    void betblack_Click();
    void suitbet_Click(int index);  // 1..4
    void cancelbet_Click();
    bool gambleOpen() const { return pandouble && !pandouble->isHidden(); }
    // The panel is open and no guess has been lost: the amount at risk is still the player's.
    bool gambleWinHeld() const { return gambleOpen() && !gambleLost_; }

    // ---- Shell -----------------------------------------------------------------------------------
    void mnuabout_Click();
    void mnuptble_Click();
    void mnuplayer_Click();
    void Mnupaylines_Click();
    void lin_MouseMove(int index);  // 1..26
    void Btnreturn2game_Click();
    bool viewerOn() const;
    // Leaving the program: saves the record, restores the display, stops every timer.
    void leaveProgram();
    // The main window while another window of the game is open: its controls and menus ignore
    // the player.
    void setMainEnabled(bool enabled);
    bool mainEnabled() const;
    void refreshCaption();
    void clearCreditMeters();
    void hideCellCovers();
    bool featureRunning() const { return st_.freespinmode == -1 || st_.freespinsawarded > 0; }

    // ---- Shared helpers ---------------------------------------------------------------------
    void refreshCreditMeters();
    void PlaySoundBuffer(Sound sound, bool loop = false);
    QString dollars(i32 coins) const;

    // Key preview: the window sees keys before the focused control while it is on.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

    bool spinRunning() const { return spinDepth_ > 0; }

    // Saves the current player's record so that no settled coin is lost to a crash.
    void autosave();
    // Saves it now, or when the spin under way has ended: halfway through, a spin has taken its
    // stake and counted its win but not yet paid it, and the record would not balance.
    void saveWhenSettled();
    // The credit as the store keeps it: `bank` plus what the player owns but has not collected.
    i32 storedCredit() const;

    // ---- Controls (objectNames are the game's names) -------------------------------------------
    std::array<PictureButton*, 7> play{};     // 1..6
    std::array<PictureButton*, 6> payline{};  // 1..5
    PictureButton* COINSIN = nullptr;
    PictureButton* notes = nullptr;
    PictureButton* autoplayon = nullptr;
    PictureButton* autoplayoff = nullptr;
    PictureButton* doublebutton = nullptr;
    PictureButton* takewin = nullptr;
    QLabel* pannomoney = nullptr;
    QLabel* PANELBANK = nullptr;
    QLabel* Lblcredit = nullptr;
    QLabel* LABWIN = nullptr;
    QLabel* lblwin = nullptr;
    QLabel* lbllast = nullptr;
    QLabel* Lblcurrentwin = nullptr;
    QLabel* spinsleft = nullptr;
    PictureBox* LABLASTBET = nullptr;
    PictureBox* LABTHISWIN = nullptr;
    std::array<PictureBox*, 6> Picture{};  // reel windows 1..5
    std::array<PictureBox*, 6> reel{};     // reel strip images 1..5
    std::array<PictureBox*, 16> flasher{};  // cell overlays 1..15
    std::array<LineMarker*, 27> lin{};      // line markers 1..26
    LineOverlay* Lineflash = nullptr;       // segments 1..6
    PictureBox* freedice = nullptr;
    std::array<PictureBox*, 7> dicepick{};  // 1..6
    QPushButton* Btnreturn2game = nullptr;

    // The gamble panel and its controls.
    PictureBox* pandouble = nullptr;
    QLabel* risklab = nullptr;
    QLabel* lblsuit = nullptr;
    QLabel* lblblackred = nullptr;
    std::array<PictureButton*, 5> suitbet{};  // 1..4
    PictureBox* piccardholder = nullptr;
    PictureButton* betred = nullptr;
    PictureButton* cancelbet = nullptr;
    PictureButton* betblack = nullptr;
    std::array<PictureBox*, 6> historypic{};  // 1..5
    PictureBox* gamblewin = nullptr;
    PictureBox* gamblelose = nullptr;
    QWidget* form = nullptr;                // the client area with the background picture

    QTimer* tmrautospin = nullptr;
    QTimer* tmrlineflash = nullptr;
    QTimer* Timerwincounter = nullptr;
    QTimer* Timerscatters = nullptr;
    QTimer* timerwild = nullptr;
    QTimer* Timer4 = nullptr;
    QTimer* Timerrespin = nullptr;
    QTimer* tmrdice = nullptr;

    QAction* mnuabout = nullptr;
    QAction* mnuptble = nullptr;
    QAction* Mnupaylines = nullptr;
    QAction* mnuplayer = nullptr;
    QAction* mnuexit = nullptr;

    // Picture lists.
    std::array<QPixmap, 51> linepics;  // 1..25 coloured markers, 26..50 grey
    QPixmap emptyCell;                 // picture 19 of ImageList1
    std::array<QPixmap, 20> ImageList1;      // 1..18 the SCATTER wheel tilting, 19 an empty cell
    std::array<QPixmap, 25> ImageList2;      // 1..8 the WILD cabinet, 9..24 the badges
    std::array<QPixmap, 10> imagelistcards;  // 1..4 aces, 5 the joker, 6..9 suit signs
    std::array<QPixmap, 15> dice;            // 1..8 the tumbling die, 9..14 faces 1 to 6
    QPixmap cabinetWithBadge(int cabinet, int badge) const;

    // Where each reel image stands, in twips (its Top in its frame).
    i32 reelTop(int reel) const { return reelTopTwips_[reel]; }
    void setReelTop(int reel, i32 twips);

signals:
    void spinFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildTimers();
    void buildMenus();
    void loadSounds();
    void setMarkerPictures();
    void setSpinControlsEnabled(bool enabled);
    void runSpin(int index);
    void buildGamblePanel();
    void buildPaylineViewer();
    void loadFeaturePictures();
    void loadDicePictures();
    void showLinePath(int line, bool visible);
    void countPresentationTick();
    void showGambleCaptions();
    void setBetButtonsEnabled(bool enabled);
    void holdControlsForGamble();
    void slideBanner(PictureBox* banner);
    void gambleGuess(Guess guess);

    // ---- Spin (stop selection and settlement) ------------------------------------------------
    void clearPreviousSpin();
    void selectStopsAndSettle();
    void animateReels();

    // ---- Free spins ----------------------------------------------------------------------------
    void featureEntry();
    void freeSpinEnd();
    void setGameMenusEnabled(bool enabled);

    Platform& platform_;
    SharedValues& sv_;
    MachineState st_;
    bool keyPreview_ = true;
    int spinDepth_ = 0;
    bool saveAfterSpin_ = false;  // a save asked for during a spin, made when the spin has ended
    int pendingSpin_ = 0;
    std::array<i32, 6> reelTopTwips_{};
    std::map<int, SoundBuffer> sounds_;
    GambleHistory gambleHistory_;
    bool guessing_ = false;
    bool gambleLost_ = false;
    bool leaving_ = false;
    bool recordRead_ = false;  // nothing is stored before the player's record has been read
};

}  // namespace kivra
