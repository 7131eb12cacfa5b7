// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the barest Qt Widgets program with a window, one label
// in it, of the game's window size.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("A bare Qt Widgets window"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(813, 602);
    label.show();
    return app.exec();
}
