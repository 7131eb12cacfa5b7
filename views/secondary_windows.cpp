#include "views/secondary_windows.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "views/controls.h"

namespace kivra {

namespace {
QFont comic(qreal points, bool bold) {
    QFont f("Comic Sans MS");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}  // namespace

void centreOver(QWidget* window, const QWidget* over) {
    if (!over) return;
    const QRect frame = over->frameGeometry();
    const QSize size = window->frameGeometry().size().isValid() ? window->frameGeometry().size() : window->size();
    window->move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
}

void nameTheProgram() {
    QCoreApplication::setOrganizationName("kivraslot");
    QCoreApplication::setApplicationName("kivraslot");
    QGuiApplication::setDesktopFileName("kivra");
}

Kivrapays::Kivrapays(QWidget* parent) : QDialog(parent), picture_(artPixmap("paytable")) {
    setObjectName("kivrapays");
    setWindowTitle("Kivra  PAYTABLE");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(7500), px(5670));
    btnunloadpays = new QPushButton("Close Paytable", this);
    btnunloadpays->setObjectName("btnunloadpays");
    btnunloadpays->setGeometry(twipsRect(2175, 1065, 2475, 270));
    btnunloadpays->setFont(comic(9.75, true));
    btnunloadpays->setCursor(Qt::PointingHandCursor);
    btnunloadpays->setStyleSheet(
        "QPushButton#btnunloadpays { color: #2a1800; border: 1px solid #8a6a10; border-radius: 4px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe9a0, stop:1 #d4a72c); }"
        "QPushButton#btnunloadpays:pressed { background: #b8901e; }");
    connect(btnunloadpays, &QPushButton::clicked, this, &QDialog::close);
}

void Kivrapays::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(14, 10, 30));
    if (!picture_.isNull()) p.drawPixmap(QPointF(0, 0), picture_);
}

Aboutkivra::Aboutkivra(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutkivra");
    setWindowTitle(QStringLiteral("About ") + "dedir_kivra");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(5730), px(1815));
    setStyleSheet("QDialog#aboutkivra { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2a1d48, stop:1 #120c22); }"
                  "QLabel#lblTitle { color: #ffd24a; }"
                  "QPushButton#cmdOK { color: #2a1800; font-weight: bold; border: 1px solid #8a6a10; border-radius: 5px;"
                  " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffe9a0, stop:1 #d4a72c); }"
                  "QPushButton#cmdOK:pressed { background: #b8901e; }"
                  "QPushButton#cmdOK:focus { border: 2px solid #2ee8ff; }");
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setGeometry(twipsRect(120, 240, 480, 480));
    picIcon->setPixmap(artPixmap("icon").scaled(px(480), px(480), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* lblTitle = new QLabel(this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setGeometry(twipsRect(840, 120, 2982, 825));
    lblTitle->setFont(comic(14.25, true));
    lblTitle->setText("Dedir_Kivra\nv3.0");
    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setGeometry(twipsRect(4080, 360, 1260, 345));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);  // Esc closes the dialog too
}

}  // namespace kivra
