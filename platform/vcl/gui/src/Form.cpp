// TCustomForm: a top-level window (menu bar above, client area below) with the class
// library's show, close and modal protocol, and the focus tracking behind OnEnter/OnExit.
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include "FormPrivate.h"
#include "Internal.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/FormLoader.h"
#include "vcl/gui/Menus.h"
#include "vcl/gui/StdCtrls.h"

namespace {
// The class library's non-client metrics (classic scheme): sizeable border 4, fixed border 3,
// caption 19, menu bar 19 (+1 separator line) at the least.
constexpr int kSizeableBorder = 4;
constexpr int kFixedBorder = 3;
constexpr int kCaption = 19;
constexpr int kMenuBar = 20;

// Hands the window system's events on to the form, which keeps the state and takes the decisions.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TCustomForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();  // the form decides, and hides itself
        vclqt::Guarded([this] { form_->Close(); });
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange) {
            const bool active = isActiveWindow();
            vclqt::Guarded([this, active] {
                if (active) {
                    form_->DoActivate();
                } else {
                    form_->DoDeactivate();
                }
            });
        }
        QWidget::changeEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // Only sizes that come from the window system are reported; those BoundsChanged sets start
        // from values the form already holds. Moves are filtered the same way.
        if (event->spontaneous()) Report();
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        if (event->spontaneous()) Report();
    }

private:
    void Report() {
        vclqt::Guarded([this] { form_->WindowGeometryChanged(x(), y(), width(), height()); });
    }
    TCustomForm* form_;
};
}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), f_(std::make_unique<TFormPrivate>()) {
    visible_ = false;
    parentColor_ = false;
    parentFont_ = false;
    parentShowHint_ = false;
    color_ = clBtnFace;
    width_ = 320;
    height_ = 240;
    auto* window = new FormWindow(this);
    f_->client = new QWidget(window);
    f_->client->setObjectName("client");
    SetWidget(window);
    vclqt::RegisterWidget(f_->client, this);
    window->setFocusPolicy(Qt::StrongFocus);
    // Comes last because it ends in BoundsChanged, which lays out the client widget from the size
    // set above.
    ApplyWindowFlags();
}

TCustomForm::~TCustomForm() {
    // The menu keeps plain pointers to the forms that show it, so this one has to be taken out
    // before it goes.
    if (menu_) {
        auto& forms = menu_->forms;
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
    }
    // Components first, while the form's window still holds their widgets.
    DestroyComponents();
    if (f_->client) vclqt::UnregisterWidget(f_->client);
    if (Application) Application->FormClosed(this, true);
}

QWidget* TCustomForm::ClientWidget() const { return f_->client; }

int TCustomForm::FrameWidth() const {
    switch (borderStyle_) {
        case bsNone: return 0;
        case bsSizeable:
        case bsSizeToolWin: return 2 * kSizeableBorder;
        default: return 2 * kFixedBorder;
    }
}

// Borders plus caption, without the menu bar, which GetClientHeight takes off separately. A
// sizeable form has 8 + 19 = 27, a dialog 6 + 19 = 25.
int TCustomForm::FrameHeight() const {
    if (borderStyle_ == bsNone) return 0;
    return FrameWidth() + kCaption;
}

int TCustomForm::MenuBarHeight() const {
    // isVisibleTo asks whether the bar would show along with the window, so a form that is still
    // hidden already counts its menu bar.
    if (!f_->menuBar || !f_->menuBar->isVisibleTo(Widget())) return 0;
    // The bar's own height when its font needs more than the class library's 20 pixels (a
    // lower bar would hide its titles).
    return std::max(kMenuBar, f_->menuBar->sizeHint().height());
}

void TCustomForm::SetClientWidth(const int& v) {
    // The frame can still change while the form loads: an outer width of 308 leaves a client width
    // of 300 inside a sizeable border but 302 inside a dialog's. The wanted client size is kept
    // here and set again in Loaded, when border and menu are known.
    if (GetComponentState().Contains(csLoading)) f_->loadClientWidth = v;
    TWinControl::SetClientWidth(v);
}

void TCustomForm::SetClientHeight(const int& v) {
    if (GetComponentState().Contains(csLoading)) f_->loadClientHeight = v;
    TWinControl::SetClientHeight(v);
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    // Negative means that no client size was given during loading, and the outer size then stands.
    // Both are reset below so that a later load starts afresh.
    if (f_->loadClientWidth >= 0) TWinControl::SetClientWidth(f_->loadClientWidth);
    if (f_->loadClientHeight >= 0) TWinControl::SetClientHeight(f_->loadClientHeight);
    f_->loadClientWidth = f_->loadClientHeight = -1;
    // ApplyVisible does nothing while csLoading is set, so a form stored as visible gets its
    // window shown here.
    if (visible_) ApplyVisible();
}

int TCustomForm::GetClientWidth() const { return std::max(0, width_ - FrameWidth()); }

int TCustomForm::GetClientHeight() const { return std::max(0, height_ - FrameHeight() - MenuBarHeight()); }

// Carries the form's outer bounds over to Qt, whose resize leaves out the frame but includes the
// menu bar. A sizeable form of 320 by 240 with a 20-pixel bar has a client area of 312 by 193, so
// the window is made 312 by 213.
void TCustomForm::BoundsChanged() {
    QWidget* window = Widget();
    if (!window) return;
    const int clientWidth = GetClientWidth();
    const int clientHeight = GetClientHeight();
    const int menu = MenuBarHeight();
    // Qt can send move and resize events from within these calls. While this is set
    // WindowGeometryChanged ignores them, so half-applied bounds do not overwrite the form's own.
    f_->settingGeometry = true;
    window->move(left_, top_);
    if (borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin) {
        // The limits are lifted first: a fixed size left from another border style, or an older
        // minimum, would clamp the resize.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window->resize(clientWidth, clientHeight + menu);
        const TSizeConstraints& c = *Constraints;
        // The constraints are outer sizes and Qt's minimum is without the frame: with a sizeable
        // border, a MinWidth of 200 becomes 192.
        window->setMinimumSize(std::max(0, c.MinWidth - FrameWidth()),
                               std::max(0, c.MinHeight - FrameHeight()));
    } else {
        window->setFixedSize(clientWidth, clientHeight + menu);
    }
    f_->settingGeometry = false;
    if (f_->menuBar) f_->menuBar->setGeometry(0, 0, clientWidth, menu);
    f_->client->setGeometry(0, menu, clientWidth, clientHeight);
    Realign();
}

// The way back from BoundsChanged: turns the window's size into outer bounds. The window height
// already includes the menu bar, so only the frame is added: 213 + 27 gives 240 again. Unchanged
// bounds end here, and a mere move raises no OnResize.
void TCustomForm::WindowGeometryChanged(int left, int top, int clientWidth, int windowHeight) {
    if (f_->settingGeometry) return;
    const int width = clientWidth + FrameWidth();
    const int height = windowHeight + FrameHeight();
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const int menu = MenuBarHeight();
    if (f_->menuBar) f_->menuBar->setGeometry(0, 0, clientWidth, menu);
    f_->client->setGeometry(0, menu, clientWidth, GetClientHeight());
    Realign();
    if (resized && OnResize) OnResize(this);
}

void TCustomForm::ApplyWindowFlags() {
    QWidget* window = Widget();
    if (!window) return;
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Replaces the plain window type instead of adding to it; the hints below are then added
        // to either type.
        if (borderStyle_ == bsDialog) flags = Qt::Dialog;
        // CustomizeWindowHint turns off the default title bar buttons, so just those named here
        // appear. Without biSystemMenu there are none, and maximizing also needs a sizeable
        // border.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (borderStyle_ != bsDialog) {
                if (borderIcons_.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
                if (borderIcons_.Contains(biMaximize) && borderStyle_ == bsSizeable) flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    if (formStyle_ == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a window that is on the screen, so it has to be shown again afterwards
    // and given its title anew.
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(flags);
    if (wasVisible) {
        window->show();
        ApplyText();
    }
    // The outer size stays and the frame may have changed, so the client area is worked out again.
    BoundsChanged();
}

void TCustomForm::SetBorderStyle(const TFormBorderStyle& v) {
    borderStyle_ = v;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(const TBorderIcons& v) {
    borderIcons_ = v;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(const TFormStyle& v) {
    formStyle_ = v;
    ApplyWindowFlags();
}

void TCustomForm::SetWindowState(const TWindowState& v) {
    windowState_ = v;
    QWidget* window = Widget();
    // A hidden form just remembers the state; ApplyVisible looks for wsMaximized when it shows the
    // window.
    if (!window || !window->isVisible()) return;
    if (v == wsMaximized) {
        window->showMaximized();
    } else if (v == wsMinimized) {
        window->showMinimized();
    } else {
        window->showNormal();
    }
}

void TCustomForm::SetText(const AnsiString& v) {
    text_ = v;
    ApplyText();
}

void TCustomForm::ApplyText() {
    if (QWidget* window = Widget()) vclqt::ShowTitle(window, vclqt::ToQ(text_));
}

void TCustomForm::ApplyColor() {
    for (QWidget* w : {Widget(), f_->client.data()}) {
        if (!w) continue;
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, vclqt::ToQColor(color_));
        w->setPalette(palette);
        w->setAutoFillBackground(true);
    }
    for (TControl* c : controls_) c->ParentColorChanged();
}

// Form and menu know each other: the menu lists its forms, and the free notification lets
// Notification drop the pointer if the menu is destroyed first. The old link is undone completely
// before the new one is made.
void TCustomForm::SetMenu(TMainMenu* const& menu) {
    if (menu == menu_) return;
    if (menu_) {
        auto& forms = menu_->forms;
        forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
        RemoveFreeNotification(menu_);
    }
    menu_ = menu;
    if (menu_) {
        menu_->forms.push_back(this);
        FreeNotification(menu_);
    }
    MenuChanged();
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == menu_) {
        menu_ = nullptr;
        MenuChanged();
    }
}

void TCustomForm::MenuChanged() {
    QWidget* window = Widget();
    if (!window) return;
    if (menu_) {
        if (!f_->menuBar) f_->menuBar = new QMenuBar(window);
        vclqt::BuildMenuBar(menu_, f_->menuBar);
        f_->menuBar->show();
    } else if (f_->menuBar) {
        // The guarded pointer turns null with the deletion, so BoundsChanged below finds no bar
        // and gives its height to the client area.
        delete f_->menuBar.data();
    }
    BoundsChanged();
}

void TCustomForm::SetModalResult(const TModalResult& v) {
    modalResult_ = v;
    // Only wakes the loop; RunModalLoop then reads the result and asks CloseModal whether the form
    // may close.
    if (v != mrNone && f_->modalLoop) f_->modalLoop->quit();
}

void TCustomForm::SetActiveControl(TWinControl* const& control) {
    if (control && control->ParentForm() != this) throw Exception("Invalid active control");
    // A form that is hidden or loading cannot take the focus yet, so the control is kept for
    // ApplyVisible to focus.
    if (!GetVisible() || GetComponentState().Contains(csLoading)) {
        f_->initialControl = control;
        return;
    }
    if (control) control->SetFocus();
}

bool TCustomForm::GetActive() const {
    QWidget* window = Widget();
    return window && window->isActiveWindow();
}

void TCustomForm::LoadFromResource(const AnsiString& unit) { LoadFormResource(this, unit); }

// An error of the creation or show handler is shown by the application object and ends
// that handler only: the form goes on being made or shown, as with the class library.
void TCustomForm::AfterConstruction() {
    // Show and ShowModal both call this, so the flag is what keeps OnCreate to a single run.
    if (created_) return;
    created_ = true;
    RunHandler(OnCreate);
}

void TCustomForm::RunHandler(const TNotifyEvent& handler) {
    if (!handler) return;
    try {
        handler(this);
    } catch (...) {
        Application->HandleException(this);
    }
}

void TCustomForm::Show() {
    AfterConstruction();
    SetVisible(true);
    if (QWidget* window = Widget()) {
        window->raise();
        window->activateWindow();
    }
}

void TCustomForm::Hide() { SetVisible(false); }

// Centres the form over another visible form or on the primary screen; other positions leave the
// area invalid and the stored place alone. A form told to centre over itself, or over a hidden
// one, uses the screen. At 320 by 240 on a free area of 1920 by 1040 from the origin, it lands at
// 800, 400.
void TCustomForm::PlaceWindow() {
    QWidget* window = Widget();
    QRect area;
    TCustomForm* over = nullptr;
    if (position_ == poMainFormCenter) over = Application->GetMainForm();
    if (position_ == poOwnerFormCenter) over = dynamic_cast<TCustomForm*>(GetOwner());
    if (over == this) over = nullptr;
    if (over && over->GetVisible()) {
        area = QRect(over->GetLeft(), over->GetTop(), over->GetWidth(), over->GetHeight());
    } else if (position_ == poScreenCenter || position_ == poDesktopCenter || position_ == poMainFormCenter ||
               position_ == poOwnerFormCenter) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    }
    if (area.isValid()) {
        left_ = area.x() + (area.width() - width_) / 2;
        top_ = area.y() + (area.height() - height_) / 2;
        if (window) window->move(left_, top_);
    }
}

void TCustomForm::ApplyVisible() {
    QWidget* window = Widget();
    if (!window || GetComponentState().Contains(csLoading)) return;
    // Nothing to do when the window already agrees, so asking again for the same state does not
    // repeat OnShow or OnHide.
    if (visible_ == window->isVisible()) return;
    if (visible_) {
        // Placed at the first showing only: a form hidden and shown again stays where it was left.
        if (!f_->placed) {
            f_->placed = true;
            PlaceWindow();
        }
        const QIcon icon = vclqt::IconOf(Icon->GetEmpty() ? Application->Icon() : Icon());
        if (!icon.isNull()) window->setWindowIcon(icon);
        // On the screen first: a modal window that OnShow opens lies over this one.
        if (windowState_ == wsMaximized) {
            window->showMaximized();
        } else {
            window->show();
        }
        ApplyText();  // the window system's window exists now
        DoShow();
        if (!visible_ || !window->isVisible()) return;  // OnShow hid it again
        // The first control of the tab order (or the designated one) gets the focus.
        TWinControl* first = f_->initialControl;
        // The designated control counts for one showing and is forgotten even if it cannot take
        // the focus.
        f_->initialControl = nullptr;
        // If OnShow has already focused a control, that choice stands. Otherwise a designated
        // control that cannot take the focus gives way to the first one in tab order that can.
        if (!activeControl_) {
            if (!first || !first->CanFocus()) {
                std::vector<TWinControl*> order;
                CollectTabOrder(order, true);
                first = nullptr;
                for (TWinControl* c : order) {
                    if (c->CanFocus()) {
                        first = c;
                        break;
                    }
                }
            }
            if (first) first->SetFocus();
        }
    } else {
        DoHide();
        window->hide();
    }
}

void TCustomForm::DoShow() { RunHandler(OnShow); }

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::DoActivate() {
    if (OnActivate) OnActivate(this);
}

void TCustomForm::DoDeactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    // A modal form is only given a result here. RunModalLoop then puts the questions through
    // CloseModal, so OnCloseQuery and OnClose are not asked twice.
    if (modalLevel_ > 0) {
        SetModalResult(mrCancel);
        return;
    }
    // Stops a handler that calls Close from starting a second round. Reset clears the flag on
    // every way out, exceptions included, and the form still exists then because Release deletes
    // it later.
    if (closing_) return;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    // For the main form any action but caNone goes to the application, even caMinimize.
    if (Application->GetMainForm() == this) {
        Application->FormClosed(this, false);
    } else if (action == caHide) {
        Hide();
    } else if (action == caMinimize) {
        SetWindowState(wsMinimized);
    } else {
        Release();
    }
}

// Deletes the form from the event loop, after the handler that asked for it has returned. The
// guarded window pointer stands for the form: if the window is gone by then, nothing is deleted,
// so a second request does no harm.
void TCustomForm::Release() {
    QPointer<QWidget> alive = Widget();
    TCustomForm* form = this;
    QTimer::singleShot(0, qApp, [alive, form] {
        if (alive) delete form;
    });
}

TModalResult TCustomForm::ShowModal() {
    if (GetVisible() || modalLevel_ > 0) throw Exception("Cannot make a visible window modal");
    // OnCreate runs before the request is filled in, so a caption it sets is the one passed on.
    AfterConstruction();
    TDialogRequest request;
    request.Kind = TDialogKind::ModalForm;
    request.Form = this;
    request.Title = text_;
    return TDialogService::Instance().Show(request).Result;
}

void TCustomForm::BeginModal() {
    // Result and level are set before Show, because OnShow may already set ModalResult or call
    // Close; clearing the result later would lose that answer.
    modalResult_ = mrNone;
    ++modalLevel_;
    if (QWidget* window = Widget()) window->setWindowModality(Qt::ApplicationModal);
    Show();
}

void TCustomForm::RunModalLoop() {
    QEventLoop loop;
    f_->modalLoop = &loop;
    QPointer<QWidget> alive = Widget();
    // Looks at the result before each wait, since it may have been set when there was no loop to
    // quit. A refused close has put it back to mrNone, so the next round waits again. The window
    // pointer is tested first because a handler may have destroyed the form.
    while (alive && !Application->GetTerminated()) {
        if (modalResult_ != mrNone) {
            if (CloseModal()) break;
            continue;
        }
        if (!GetVisible()) {
            modalResult_ = mrCancel;
            break;
        }
        loop.exec();
    }
    // The loop is a local object, so the form must not keep its address; a form that is gone must
    // not be touched at all.
    if (alive) f_->modalLoop = nullptr;
    // Reached with no result when the application terminates, which counts as cancelling.
    if (alive && modalResult_ == mrNone) modalResult_ = mrCancel;
}

// Asks OnCloseQuery and then OnClose. Either can refuse, which clears the result and keeps the
// form open. caHide needs no step here because EndModal hides the form, and caFree only schedules
// the deletion, so the caller can still use the form.
bool TCustomForm::CloseModal() {
    if (!CloseQuery()) {
        modalResult_ = mrNone;
        return false;
    }
    TCloseAction action = caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) {
        modalResult_ = mrNone;
        return false;
    }
    if (action == caFree) Release();
    return true;
}

void TCustomForm::EndModal() {
    if (modalLevel_ > 0) --modalLevel_;
    // Hide while still modal: Qt leaves the modal state only when a modal window hides, so
    // clearing the modality first would keep every other window blocked.
    SetVisible(false);
    if (QWidget* window = Widget()) window->setWindowModality(Qt::NonModal);
}

bool TCustomForm::IsShortCut(WORD key, TShiftState shift) {
    if (key == 0) return false;
    // The form's handler comes before the menu and can keep the key from it. Of the key data only
    // the Alt bit is filled in.
    if (OnShortCut) {
        constexpr int kAltDown = 1 << 29;
        TWMKey message{key, shift.Contains(ssAlt) ? kAltDown : 0};
        bool handled = false;
        OnShortCut(message, handled);
        if (handled) return true;
    }
    return menu_ && menu_->IsShortCut(ShortCut(key, shift));
}

TControl* TCustomForm::DefaultButton() const { return FindButton(true); }
TControl* TCustomForm::CancelButton() const { return FindButton(false); }

// Asks the window for its own focus widget, which it remembers even while another window is
// active. The form itself and controls of other forms count as no answer.
TWinControl* TCustomForm::FocusedInWindow() const {
    QWidget* window = Widget();
    if (!window) return nullptr;
    auto* control = dynamic_cast<TWinControl*>(vclqt::ControlOf(window->focusWidget()));
    if (!control || control == this || control->ParentForm() != this) return nullptr;
    return control;
}

// Turns a focus move into OnExit for the old control and OnEnter for the new one. Moves made
// inside those handlers are ignored as calls and found afterwards by asking where the focus is.
// Going from A to B whose OnEnter focuses C gives: A exits, B enters, B exits, C enters. The limit
// of 16 rounds ends a chain of handlers that keep passing the focus around.
void TCustomForm::FocusMovedTo(TWinControl* control) {
    if (focusTransition_ || !control || control == this) return;
    struct Transition {
        bool& flag;
        explicit Transition(bool& f) : flag(f) { flag = true; }
        ~Transition() { flag = false; }
    };
    TWinControl* target = control;
    // Each round is one move of the focus; a handler that moves it again starts another.
    for (int round = 0; round < 16 && target && target != activeControl_; ++round) {
        TWinControl* old = activeControl_;
        if (old) {
            try {
                Transition t(focusTransition_);
                old->DoExit();
            } catch (...) {
                // An error in OnExit keeps the focus where it was: the move is undone before
                // the error is shown, so it is shown once and no later move exits again.
                Transition t(focusTransition_);
                if (QWidget* w = old->Widget()) w->setFocus(Qt::OtherFocusReason);
                throw;
            }
            TWinControl* now = FocusedInWindow();
            if (now != target) {
                // OnExit moved the focus: back to the old control means it stays there.
                if (!now || now == old) return;
                target = now;
            }
        }
        activeControl_ = target;
        {
            Transition t(focusTransition_);
            target->DoEnter();
        }
        TWinControl* now = FocusedInWindow();
        if (!now || now == target) break;
        target = now;  // OnEnter moved the focus on
    }
}

// Both pointers are plain ones, so a control that goes away must be dropped from them before
// ApplyVisible or FocusMovedTo uses them again.
void TCustomForm::ControlGone(TControl* control) {
    if (activeControl_ == control) activeControl_ = nullptr;
    if (f_->initialControl == control) f_->initialControl = nullptr;
}

namespace {
// Visits each control before its own children, in the order the parent lists them, down through
// all levels.
template <class F>
void ForEachControl(const TWinControl* parent, const F& f) {
    for (int i = 0; i < parent->GetControlCount(); ++i) {
        TControl* c = parent->GetControl(i);
        f(c);
        if (auto* win = dynamic_cast<const TWinControl*>(c)) ForEachControl(win, f);
    }
}
}  // namespace

TControl* TCustomForm::FindButton(bool defaultButton) const {
    TControl* found = nullptr;
    ForEachControl(this, [&](TControl* c) {
        auto* button = dynamic_cast<TButton*>(c);
        // The walk cannot be broken off, so once a button is found the remaining visits do
        // nothing. A button that cannot take the focus is passed over, and a later one with the
        // same flag can answer instead.
        if (found || !button || !button->CanFocus()) return;
        if (defaultButton ? button->GetDefault() : button->GetCancel()) found = button;
    });
    return found;
}
