// The look the class library's controls keep over the toolkit's style: the focus is drawn
// whenever a control has it (the toolkit would wait for a Tab of its own, and the library
// moves the focus itself), a password edit echoes its own PasswordChar, and a menu item's
// picture is drawn at its own size (the toolkit would shrink every one to a small icon).
#include <QApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

#include "Internal.h"
#include "vcl/gui/StdCtrls.h"

namespace {

// The option as drawn: one that has the focus shows it.
class FocusShown {
public:
    explicit FocusShown(const QStyleOption* option) : option_(const_cast<QStyleOption*>(option)) {
        if (!option_) return;
        saved_ = option_->state;
        if (saved_ & QStyle::State_HasFocus) option_->state |= QStyle::State_KeyboardFocusChange;
    }
    ~FocusShown() {
        if (option_) option_->state = saved_;
    }
    FocusShown(const FocusShown&) = delete;
    FocusShown& operator=(const FocusShown&) = delete;

private:
    QStyleOption* option_;
    QStyle::State saved_;
};

// A picture's own size: that of the largest pixmap the icon holds.
QSize NaturalSize(const QIcon& icon) {
    QSize size;
    for (const QSize& s : icon.availableSizes()) size = size.expandedTo(s);
    return size;
}

// The room a menu gives each of its pictures: its largest one.
int PictureRoom(const QMenu* menu) {
    int room = 0;
    for (const QAction* action : menu->actions()) {
        const QSize size = NaturalSize(action->icon());
        room = std::max({room, size.width(), size.height()});
    }
    return room;
}

class ClassLibraryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        if (metric == PM_SmallIconSize) {
            if (auto* menu = qobject_cast<const QMenu*>(widget)) return std::max(base, PictureRoom(menu));
        }
        return base;
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_MenuItem) {
            if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                size.setHeight(std::max(size.height(), NaturalSize(item->icon).height() + 4));
            }
        }
        return size;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        FocusShown shown(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        FocusShown shown(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        FocusShown shown(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            if (auto* edit = dynamic_cast<TEdit*>(vclqt::ControlOf(widget)); edit && edit->GetPasswordChar() != 0) {
                return static_cast<unsigned char>(edit->GetPasswordChar());
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

namespace vclqt {

void InstallStyle() {
    if (dynamic_cast<ClassLibraryStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ClassLibraryStyle(QApplication::style()->name()));
}

}  // namespace vclqt
