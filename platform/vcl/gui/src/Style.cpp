// The look the class library's controls keep over the toolkit's style: the focus is drawn
// whenever a control has it (the toolkit would wait for a Tab of its own, and the library
// moves the focus itself), and a password edit echoes its own PasswordChar.
#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>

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

class ClassLibraryStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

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
