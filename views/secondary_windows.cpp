// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/secondary_windows.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "views/art.h"
#include "views/controls.h"

namespace kivra {

namespace {
QFont comic(qreal points, bool bold) { return gameFont("Comic Sans MS", points, bold); }
}  // namespace

void centreOver(QWidget* window, const QWidget* over) {
    // With nothing to centre over, the window stays where it is.
    if (!over) return;
    const QRect frame = over->frameGeometry();
    // The window's frame size is used when valid, otherwise its plain size. Over a frame at
    // (100,100) sized 800 by 600, whose centre is (499,399), a 400 by 300 window moves to
    // (299,249).
    const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
    window->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
}

// The picture is loaded once, when the window is built.
Kivrapays::Kivrapays(QWidget* parent) : QDialog(parent), picture_(art::picture("paytable")) {
    setObjectName("kivrapays");
    setWindowTitle("Kivra  PAYTABLE");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window is deleted once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(7500), px(5670));
    btnunloadpays = new QPushButton("Close Paytable", this);
    btnunloadpays->setObjectName("btnunloadpays");
    btnunloadpays->setGeometry(twipsRect(2175, 1065, 2475, 270));
    btnunloadpays->setFont(comic(9.75, true));
    btnunloadpays->setCursor(Qt::PointingHandCursor);
    connect(btnunloadpays, &QPushButton::clicked, this, &QDialog::close);
}

void Kivrapays::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(14, 10, 30));
    // The dark fill shows around the picture, drawn unscaled from the corner, and is all that
    // shows when the picture is missing.
    if (!picture_.isNull()) p.drawPixmap(QPointF(0, 0), picture_);
}

Aboutkivra::Aboutkivra(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutkivra");
    setWindowTitle(QStringLiteral("About ") + "dedir_kivra");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(5730), px(1815));
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setGeometry(twipsRect(120, 240, 480, 480));
    // The icon is fitted into the square, keeping its shape.
    picIcon->setPixmap(art::picture("icon").scaled(px(480), px(480), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(twipsRect(840, 120, 2982, 825));
    lblTitle->setFont(comic(14.25, true));
    lblTitle->setText("Dedir_Kivra\nv3.0");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipsRect(4080, 360, 1260, 345));
    // As the default button, OK is clicked by Return.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);  // Esc closes the dialog too
}

}  // namespace kivra
