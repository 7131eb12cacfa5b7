// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of control the game's windows are built from: picture buttons, picture boxes, line
// markers, meter labels and the painted line overlay. Positions are given in twips.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLine>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "core/layout.h"

namespace kivra {

// Twips to pixels: 15 twips make one pixel at 96 dots per inch.
constexpr int px(int twips) { return twips >= 0 ? (twips * 2 + 15) / 30 : -((-twips * 2 + 15) / 30); }  // rounded
QRect twipsRect(int left, int top, int width, int height);
QRect twipsRect(const layout::Place& place);

// A font of the game: family (resolved to the embedded look-alikes), size in points, weight.
QFont gameFont(const QString& family, qreal points, bool bold);

// A player's name as the game shows it in capitals: every letter upper-cased, whatever its
// alphabet (the one place that does it, for the window's caption and the options window alike).
QString nameInCapitals(const std::string& name);

// A text label drawn over the window's background, in one colour.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QRect& geometry, const QFont& font,
                  const QColor& colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

// A button whose face is a picture: NAME_up, NAME_down and NAME_off (disabled), each decoded when
// first drawn. The accessible name is the face's words, so screen readers and tests can find it.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QString& objectName, const QString& face, const QString& faceText);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    enum Face { Up, Down, Off };
    const QPixmap& face(Face which) const;
    QString face_;
    mutable std::array<QPixmap, 3> faces_;
    mutable std::array<bool, 3> loaded_{};
};

// A picture box or image: shows a pixmap at its top-left corner, clipped to its size.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& objectName);
    void setPicture(const QPixmap& pixmap, int pictureNumber = 0);
    // The picture of that name, decoded when the box is first drawn (or asked for its picture).
    void setPicture(const QString& name, int pictureNumber = 0);
    const QPixmap& picture() const;
    int pictureNumber() const { return pictureNumber_; }  // which picture of its list it shows
    void setBackground(const QColor& c) { background_ = c; update(); }
    // Draws the picture scaled to the box (centred, keeping its proportions) instead of at its
    // own size from the top-left corner.
    void setScaled(bool scaled) { scaled_ = scaled; update(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    mutable QPixmap pixmap_;
    mutable QString pending_;  // the name of a picture still to be decoded
    bool scaled_ = false;
    int pictureNumber_ = 0;
    QColor background_ = Qt::transparent;
};

// A reel's strip: its 29 cells, one above the other, each drawn from its symbol's picture. The
// reel window moves it up and down; only the cells in sight are painted.
class ReelStrip : public QWidget {
    Q_OBJECT
public:
    ReelStrip(QWidget* parent, const QString& objectName, int reel);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int reel_;
};

// A line marker `lin`(n): a picture box that reports the mouse moving over it.
class LineMarker : public PictureBox {
    Q_OBJECT
public:
    LineMarker(QWidget* parent, int index);
    int index() const { return index_; }

signals:
    void mouseMoved(int index);

protected:
    void mouseMoveEvent(QMouseEvent*) override;
    void enterEvent(QEnterEvent*) override;

private:
    int index_;
};

// The six straight line segments `Lineflash`(1..6) that draw a pay line, painted over the reels.
class LineOverlay : public QWidget {
    Q_OBJECT
public:
    struct LineSegment {
        QLine twips;
        QColor colour;
        bool visible = false;
    };
    explicit LineOverlay(QWidget* parent);
    LineSegment& segment(int index) { return segments_[index]; }  // 1..6
    const LineSegment& segment(int index) const { return segments_[index]; }
    void setSegmentVisible(int index, bool visible);
    void setSegment(int index, const QLine& twips, const QColor& colour);
    int visibleCount() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::array<LineSegment, 7> segments_{};
};

}  // namespace kivra
