// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/controls.h"

#include "core/layout.h"
#include "core/reel_strips.h"
#include "views/art.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionFocusRect>

namespace kivra {

// Each of the four values goes through px on its own, so the rectangle's right and bottom edges
// come from the rounded width and height, not from a rounded far edge.
QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

QRect twipsRect(const layout::Place& place) { return twipsRect(place.left, place.top, place.width, place.height); }

QString nameInCapitals(const std::string& name) { return QString::fromStdString(name).toUpper(); }

QFont gameFont(const QString& family, qreal points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The label belongs to its parent through Qt's parent ownership. Its colour is set as the
// palette's WindowText, and its translucent background lets the form behind show through.
QLabel* makeLabel(QWidget* parent, const QString& objectName, const QRect& geometry, const QFont& font,
                  const QColor& colour, Qt::Alignment align) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setGeometry(geometry);
    l->setFont(font);
    l->setAlignment(align);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// ---------------------------------------------------------------------------------------------

PictureButton::PictureButton(QWidget* parent, const QString& objectName, const QString& face,
                             const QString& faceText)
    : QAbstractButton(parent) {
    setObjectName(objectName);
    setText(faceText);
    setAccessibleName(faceText);
    setFocusPolicy(Qt::StrongFocus);
    face_ = face;
}

// Loads each face only when first asked for and marks it loaded even when the name is empty or the
// picture is missing, so a missing face is looked up once. The suffix is chosen by the Face value.
const QPixmap& PictureButton::face(Face which) const {
    static const char* const kSuffix[] = {"_up", "_down", "_off"};
    if (!loaded_[which] && !face_.isEmpty()) faces_[which] = art::picture(face_ + kSuffix[which]);
    loaded_[which] = true;
    return faces_[which];
}

QSize PictureButton::sizeHint() const {
    // Without an up face the button asks for a fixed 89 x 40.
    return face(Up).isNull() ? QSize(89, 40) : face(Up).deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A disabled button shows its off face even while pressed.
    const QPixmap& face = this->face(!isEnabled() ? Off : (isDown() ? Down : Up));
    const QRectF area = rect();
    if (!face.isNull()) {
        // The source rectangle is in device pixels and the target in logical ones, so a 2x face
        // fills the same button area as a 1x face.
        p.drawPixmap(area, face, QRectF(QPointF(0, 0), face.size()));
    } else {
        // A plain face when no picture is available: the words on a bevelled panel.
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(area.topLeft(), area.bottomLeft());
        g.setColorAt(0, isDown() ? QColor(60, 40, 10) : QColor(250, 220, 120));
        g.setColorAt(1, isDown() ? QColor(120, 90, 30) : QColor(170, 120, 30));
        p.setBrush(g);
        p.setPen(QPen(QColor(90, 60, 10), 1));
        p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        if (!icon().isNull()) {
            // A picture button: the picture centred on the face.
            const QSize box = (area.size() * 0.8).toSize();
            // The icon is fitted into 80% of the face at the widget's own pixel ratio and greyed
            // when disabled.
            const QPixmap pic = icon().pixmap(box, devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
            const QSizeF s = pic.deviceIndependentSize();
            // The icon is centred and drops by one pixel while pressed, as if pushed in.
            p.drawPixmap(QPointF((width() - s.width()) / 2, (height() - s.height()) / 2 + (isDown() ? 1 : 0)), pic);
        } else {
            p.setPen(isEnabled() ? QColor(30, 15, 0) : QColor(110, 100, 90));
            p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, text());
        }
    }
    if (hasFocus()) {
        // Keyboard focus: a soft neon ring inside the face.
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 255, 255, 200), 2, Qt::DotLine));
        // The ring is inset 3 pixels so that it stays inside the face's rounded edge.
        p.drawRoundedRect(area.adjusted(3, 3, -3, -3), 5, 5);
    }
}

// ---------------------------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
    // Not opaque: wherever the picture is transparent, the parent shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureBox::setPicture(const QPixmap& pixmap, int pictureNumber) {
    pixmap_ = pixmap;
    pending_.clear();
    pictureNumber_ = pictureNumber;
    update();
}

// Only the name is kept. The picture is read at the first paint, so boxes that are never shown
// never load theirs.
void PictureBox::setPicture(const QString& name, int pictureNumber) {
    pixmap_ = QPixmap();
    pending_ = name;
    pictureNumber_ = pictureNumber;
    update();
}

// Loads a pending name once and then clears it, so later paints reuse pixmap_. Setting a pixmap
// directly cancels any pending name.
const QPixmap& PictureBox::picture() const {
    if (!pending_.isEmpty()) {
        pixmap_ = art::picture(pending_);
        pending_.clear();
    }
    return pixmap_;
}

void PictureBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // A background is painted only when its alpha is above zero.
    if (background_.alpha() > 0) p.fillRect(e->rect(), background_);
    const QPixmap& pixmap = picture();
    if (pixmap.isNull()) return;
    if (!scaled_) {
        p.drawPixmap(QPointF(0, 0), pixmap);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fits the picture inside the box with its aspect kept and centres it. For example, a 100 x 50
    // picture in a 200 x 200 box is drawn at 200 x 100, from y = 50.
    const QSizeF size = pixmap.deviceIndependentSize().scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.drawPixmap(target, pixmap, QRectF(QPointF(0, 0), pixmap.size()));
}

// ---------------------------------------------------------------------------------------------

ReelStrip::ReelStrip(QWidget* parent, const QString& objectName, int reel) : QWidget(parent), reel_(reel) {
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every cell covers its square of the strip
}

void ReelStrip::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The ratio of what is painted on: the window's backing store, or an image the strip is
    // rendered into.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    // Painting into an image can use a different ratio from the window, so the symbols are picked
    // for the device actually painted on.
    const qreal ratio = target ? target->devicePixelRatioF() : devicePixelRatioF();
    const int cell = px(layout::kCell);
    // Only the cells the dirty rectangle touches are drawn, numbered from 1 and clamped to
    // 1..kPictureCells. For example, with 40-pixel cells and a rectangle from 85 to 170, cells 3
    // to 5 are drawn.
    const int first = std::max(1, e->rect().top() / cell + 1);
    const int last = std::min(kPictureCells, e->rect().bottom() / cell + 1);
    for (int c = first; c <= last; ++c) p.drawPixmap(QPointF(0, (c - 1) * cell), art::symbol(pictureCell(reel_, c), ratio));
}

// ---------------------------------------------------------------------------------------------

LineMarker::LineMarker(QWidget* parent, int index)
    : PictureBox(parent, QStringLiteral("lin_%1").arg(index)), index_(index) {
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Line %1").arg(index == 26 ? 1 : index));
}

void LineMarker::mouseMoveEvent(QMouseEvent*) { emit mouseMoved(index_); }
// Entering the marker reports it even before the mouse moves within it.
void LineMarker::enterEvent(QEnterEvent*) { emit mouseMoved(index_); }

// ---------------------------------------------------------------------------------------------

LineOverlay::LineOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName("Lineflash");
    // The overlay passes mouse events through to the markers and reels beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineOverlay::setSegmentVisible(int index, bool visible) {
    // A repaint is asked for only when the visibility actually changes.
    if (segments_[index].visible == visible) return;
    segments_[index].visible = visible;
    update();
}

void LineOverlay::setSegment(int index, const QLine& twips, const QColor& colour) {
    segments_[index].twips = twips;
    segments_[index].colour = colour;
    update();
}

int LineOverlay::visibleCount() const {
    int n = 0;
    // Only slots 1 to 6 are segments; slot 0 is never counted or drawn.
    for (int i = 1; i <= 6; ++i) n += segments_[i].visible ? 1 : 0;
    return n;
}

void LineOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Segments are stored in form coordinates, so the overlay's own position is subtracted to
    // place them within the overlay.
    const QPointF origin = -QPointF(pos());  // segments are in form coordinates
    for (int i = 1; i <= 6; ++i) {
        const LineSegment& s = segments_[i];
        if (!s.visible) continue;
        // Dividing by 15 turns twips into pixels; for example, 1500 twips lands 100 pixels from
        // the form's edge.
        const QPointF a = QPointF(s.twips.x1() / 15.0, s.twips.y1() / 15.0) + origin;
        const QPointF b = QPointF(s.twips.x2() / 15.0, s.twips.y2() / 15.0) + origin;
        // A dark edge under the coloured stroke keeps pale lines readable on bright symbols.
        p.setPen(QPen(QColor(0, 0, 0, 140), 12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(s.colour, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
}

}  // namespace kivra
