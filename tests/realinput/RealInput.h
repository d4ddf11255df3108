#pragma once
// The user's keys and clicks through the X server (XTest, by xdotool), so that they take the
// path a real keyboard and mouse take: the window system's focus, the toolkit's own key
// handling and completers, then the class library's rules. Each call returns once the
// input has arrived and the events it caused have run.
//
//   RealActivate(form);
//   RealClick(editor->CmbDecode);
//   RealType("d12");
//   RealKey("Tab");
//   Screenshot(form, "/tmp/editor.png");
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TControl;
class TCustomForm;
class TWinControl;
class QImage;
class QWidget;

// Shows the form's window if needed, waits until it is mapped and gives it the keyboard
// focus, as a click on its title would (there is no window manager to do it).
void RealActivate(TCustomForm* form);
void RealActivate(QWidget* window);

// Types the characters (UTF-8) as key presses.
void RealType(const std::string& text);
// Keys or chords by their X key names, apart by blanks: "Tab", "Return", "Escape", "space",
// "End BackSpace", "ctrl+a", "alt+r".
void RealKey(const std::string& keys);
// The control has the focus for the class library and for the window system alike.
bool HasFocus(TWinControl* control);
// Presses the key (Tab, or "shift+Tab" backwards) until the control has the focus, at most
// the given number of times.
void RealTabTo(TWinControl* control, const std::string& key = "Tab", int most = 40);
// A left click at the centre of the control, or at a point of a widget.
void RealClick(TControl* control);
void RealClick(QWidget* widget);
void RealClickAt(QWidget* widget, int x, int y);
// Clicks into the box or edit and removes what it holds, as the user does with the keys.
void RealClickAndClear(TControl* control);

// Lets events that are still posted run for a while.
void Pump(std::chrono::milliseconds time = std::chrono::milliseconds(30));

// The window's title as the X server holds it for a window manager to show (_NET_WM_NAME,
// else WM_NAME).
std::string WindowTitle(QWidget* window);

// The screen area of a control as the X server shows it (what overlaps it too).
QImage ScreenImage(TControl* control);
QImage ScreenImage(QWidget* widget);

// The screen area of the form's window as the X server shows it, as PNG.
void Screenshot(TCustomForm* form, const std::string& path);
void Screenshot(QWidget* window, const std::string& path);
// For judging by eye: the screenshot as <name>.png in the folder QX_REALINPUT_SHOTS names,
// when it is set; nothing otherwise.
void ShotForReview(TCustomForm* form, const std::string& name);
void ShotForReview(QWidget* window, const std::string& name);

// The whole screen as the X server has it now, as PNG, taken by a program of its own
// (ImageMagick's import): callable from any thread, also while the program's own thread is
// busy (a transfer) and runs no events.
void ServerScreenshot(const std::string& path);

// While it lives, message boxes and modal forms are the toolkit's own, shown for real in
// their own modal loops (the session's script is set aside).
class TRealDialogs {
public:
    TRealDialogs();
    ~TRealDialogs();
    TRealDialogs(const TRealDialogs&) = delete;
    TRealDialogs& operator=(const TRealDialogs&) = delete;

private:
    class TDialogBackend* previous_;
};

// Input queued to run while a modal loop is up (a form's ShowModal, a toolkit dialog): the
// steps run one after another from whatever event loop runs, each after the last one's
// events have settled. Start() them, then call what opens the loop.
class TRealSteps {
public:
    TRealSteps();
    ~TRealSteps();
    TRealSteps(const TRealSteps&) = delete;
    TRealSteps& operator=(const TRealSteps&) = delete;

    // Waits (up to the time) until a modal window is shown and gives it the focus.
    TRealSteps& ActivateModal(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    TRealSteps& Type(const std::string& text);
    TRealSteps& Key(const std::string& keys);
    TRealSteps& Click(std::function<QWidget*()> widget);
    // Any check or action of the test, run inside the loop.
    TRealSteps& Do(std::function<void()> action);
    // Waits until the condition holds; a failure of the test when it does not in time.
    TRealSteps& Until(std::function<bool()> condition, const std::string& what,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

    void Start();
    bool Done() const;

private:
    struct Runner;
    std::unique_ptr<Runner> runner_;
};
