/*
 * Bridges Qt objects and the class library's controls: colour and caption conversion, a
 * widget-to-control map, and guards around code that Qt calls. Widgets enter the map through
 * RegisterWidget, and ControlOf climbs the parent chain to find their owner. PassThrough keeps the
 * event now being re-sent in one file-wide pointer, which Passing consults.
 */
#include <QApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPixmap>

#include <exception>

#include "Internal.h"
#include "vcl/gui/Forms.h"

namespace vclqt {

QColor ToQColor(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void SetControlColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    QColor disabled = color;
    if (role == QPalette::WindowText || role == QPalette::Text || role == QPalette::ButtonText) {
        disabled = ToQColor(clGrayText);
    } else if (role == QPalette::Base) {
        disabled = ToQColor(clBtnFace);
    }
    palette.setColor(QPalette::Disabled, role, disabled);
}

// A single '&' is dropped, also at the end of the text, and a pair gives one '&': "Save && E&xit"
// becomes "Save & Exit".
QString PlainCaption(const AnsiString& caption) {
    const std::string& s = caption.str();
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return QString::fromStdString(out);
}

namespace {
// Never destroyed: controls may go during the process's own end.
QHash<const QObject*, TControl*>& Widgets() {
    static auto* widgets = new QHash<const QObject*, TControl*>();
    return *widgets;
}
const QEvent* passing = nullptr;
}  // namespace

void RegisterWidget(QWidget* widget, TControl* control) { Widgets().insert(widget, control); }

void UnregisterWidget(QWidget* widget) { Widgets().remove(widget); }

TControl* ControlOf(const QObject* object) {
    const auto& widgets = Widgets();
    while (object) {
        auto it = widgets.find(object);
        if (it != widgets.end()) return it.value();
        // The lookup comes first, so a registered window is still found; an unregistered one ends
        // the climb, which keeps a separate window from being taken for part of its parent's
        // control.
        if (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow()) return nullptr;
        object = object->parent();
    }
    return nullptr;
}

void Guarded(const std::function<void()>& code) {
    try {
        code();
    } catch (...) {
        try {
            // Called inside the catch block, while the exception is still the current one.
            Application->HandleException(nullptr);
        } catch (...) {
            // The exception display itself failed; nothing may reach Qt.
        }
    }
}

// Instances nest like a stack: each restores the event it replaced, so they must end in reverse
// order of creation.
PassThrough::PassThrough(const QEvent* event) : previous_(passing) { passing = event; }
PassThrough::~PassThrough() { passing = previous_; }
bool PassThrough::Passing(const QEvent* event) {
    if (!event || !passing) return false;
    if (event == passing) return true;
    // Qt hands a mouse event on to the parents as copies.
    if (event->type() != passing->type() || !event->isSinglePointEvent()) return false;
    // A copy has another address and local position, so timestamp, global position and button
    // identify it.
    const auto* a = static_cast<const QMouseEvent*>(event);
    const auto* b = static_cast<const QMouseEvent*>(passing);
    return a->timestamp() == b->timestamp() && a->globalPosition() == b->globalPosition() &&
           a->button() == b->button();
}

void EnsureApplication() {
    if (!Application->Initialized()) Application->Initialize();
}

}  // namespace vclqt

namespace vclqt {
QIcon IconOf(const TGraphic* graphic) {
    if (!graphic || graphic->GetEmpty()) return QIcon();
    return QIcon(QPixmap::fromImage(graphic->Image()->image));
}
}  // namespace vclqt
