// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

namespace kivra {

namespace {

bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: return true;
        default: return false;
    }
}

bool isPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin ||
           type == QEvent::TabletPress;
}

// While a box waits, the game's other windows ignore the player, as a modal box would have them
// do: their mouse, keys and shortcuts go nowhere, a press on them brings the box forward, and a
// close request from the window manager to a window other than the main one is turned down. The
// main window's close request goes through: leaving the game is never refused.
class InputHold : public QObject {
public:
    explicit InputHold(QWidget& box) : box_(&box) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (!box_) return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Close && event->spontaneous()) {
            auto* window = qobject_cast<QWidget*>(target);
            return window && window->isWindow() && window != box_ && !qobject_cast<QMainWindow*>(window);
        }
        if (!isInput(type) || belongsToBox(target)) return false;
        if (isPress(type)) {
            box_->raise();
            box_->activateWindow();
        }
        return true;
    }

private:
    bool belongsToBox(QObject* target) const {
        if (auto* window = qobject_cast<QWindow*>(target)) return window == box_->windowHandle();
        for (QObject* o = target; o; o = o->parent())
            if (o == box_) return true;
        return false;
    }
    QPointer<QWidget> box_;
};

// The game's main window, while it shows.
QWidget* shownMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w)) return w;
    return nullptr;
}

}  // namespace

QWidget* messageOwner() {
    QWidget* owner = QApplication::activeWindow();
    while (owner && qobject_cast<QMessageBox*>(owner)) owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    return owner ? owner : shownMainWindow();
}

QWidget* noticeOwner() {
    QWidget* main = shownMainWindow();
    return main ? main : messageOwner();
}

std::unique_ptr<QMessageBox> makeMessageBox(const std::string& title, const std::string& text, MsgIcon icon,
                                            MsgButtons buttons, MsgResult defaultButton, QWidget* owner) {
    QString shown = QString::fromStdString(text);
    shown.replace('\r', '\n');
    const QMessageBox::Icon shape = icon == MsgIcon::Critical  ? QMessageBox::Critical
                                    : icon == MsgIcon::Warning ? QMessageBox::Warning
                                                               : QMessageBox::Information;
    auto box = std::make_unique<QMessageBox>(
        shape, QString::fromStdString(title), shown,
        buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("message"));
    // A message box makes itself modal; the game's are not, in Qt's sense (see waitForAnswer).
    box->setWindowModality(Qt::NonModal);
    box->setTextFormat(Qt::PlainText);
    if (buttons == MsgButtons::YesNo)
        box->setDefaultButton(defaultButton == MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No);
    return box;
}

QMessageBox::StandardButton waitForAnswer(QMessageBox& box) {
    InputHold hold(box);
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    box.show();
    box.raise();
    box.activateWindow();
    if (box.isVisible()) loop.exec(QEventLoop::DialogExec);
    return box.standardButton(box.clickedButton());
}

}  // namespace kivra
