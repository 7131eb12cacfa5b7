// SPDX-License-Identifier: GPL-3.0-or-later
// The pay-table window `kivrapays` and the About window `aboutkivra`.
#pragma once

#include <QDialog>
#include <QWidget>

class QPushButton;

namespace kivra {

class Kivrapays : public QDialog {
    Q_OBJECT
public:
    explicit Kivrapays(QWidget* parent);
    QPushButton* btnunloadpays = nullptr;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
};

class Aboutkivra : public QDialog {
    Q_OBJECT
public:
    explicit Aboutkivra(QWidget* parent);
    QPushButton* cmdOK = nullptr;
};

// Places a window centred over another.
void centreOver(QWidget* window, const QWidget* over);

}  // namespace kivra
