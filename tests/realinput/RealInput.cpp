/*
 * Sends keys and clicks to the X server through xdotool and reads back what the server shows. The
 * Send functions only run the tool; their Real counterparts pump events afterwards, so the program
 * has reacted when they return. Queued Type, Key and Click steps use the Send functions, because
 * they run from a timer and leave the events to the loop around them. Failures are thrown as
 * exceptions, which the step runner turns into test failures before they can reach Qt's event
 * loop.
 */
#include "RealInput.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "vcl/gui/Controls.h"
#include "vcl/gui/DialogService.h"
#include "vcl/gui/Forms.h"

using namespace std::chrono_literals;

namespace {

// Runs the tool with the arguments and waits for it.
void RunTool(const std::vector<std::string>& all) {
    // Built before the fork, so that the child only has to exec. The pointers lead into the local
    // copy, which must not change until then, and execvp needs the null at the end.
    std::vector<char*> argv;
    std::vector<std::string> copy = all;
    for (std::string& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("cannot start " + all[0]);
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit leaves the exit handlers and unwritten output
        // copied from the parent alone, and 127 makes the parent throw.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A tool killed by a signal counts as failed too. The message reads all[1], so a caller must
    // pass at least one argument.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(all[0] + " failed: " + all[1]);
}

// Runs xdotool with the arguments; its input has reached the server once it returns.
void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    RunTool(all);
}

// The input alone, for the steps that run inside a loop and must not run events themselves.
void SendType(const std::string& text) { Xdotool({"type", "--delay", "20", "--", text}); }

// Keys apart by blanks, pressed one after another.
void SendKey(const std::string& keys) {
    // The double dash ends the options, so no key is taken for one. "End BackSpace" adds two
    // arguments after it.
    std::vector<std::string> args = {"key", "--delay", "20", "--"};
    std::istringstream words(keys);
    for (std::string key; words >> key;) args.push_back(key);
    Xdotool(args);
}

void SendClick(QWidget* widget, int x, int y) {
    const QPoint point = widget->mapToGlobal(QPoint(x, y));
    // With --sync the pointer has moved before the button is pressed, so the click lands on the
    // new place.
    Xdotool({"mousemove", "--sync", std::to_string(point.x()), std::to_string(point.y()), "click", "1"});
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock: if it already holds, this returns true without
    // running any events.
    while (!condition()) {
        if (timer.elapsed() > timeout.count()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

}  // namespace

void Pump(std::chrono::milliseconds time) {
    // The round trip makes every event the server has sent us arrive before we look.
    QGuiApplication::sync();
    QElapsedTimer timer;
    timer.start();
    // The body runs at least once, even for a time of zero.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (timer.elapsed() < time.count());
}

void RealActivate(QWidget* window) {
    // A child widget may be passed, but only its top-level window can become the active one.
    window = window->window();
    if (!window->isVisible()) window->show();
    if (!QTest::qWaitForWindowExposed(window, 5000)) throw std::runtime_error("window not shown");
    const auto active = [window] { return QApplication::activeWindow() == window; };
    // A window Qt activates itself on showing is left to it: asking again while that is on
    // its way loses the focus of its control.
    if (!WaitFor(active, 300ms)) {
        window->raise();
        window->activateWindow();
    }
    // Passes at once when the window is active already; otherwise this gives the request above
    // time to work.
    if (!WaitFor(active, 1000ms)) {
        // No window manager answered: the focus is set on the server.
        Xdotool({"windowfocus", "--sync", std::to_string(window->winId())});
        if (!WaitFor(active, 3000ms)) throw std::runtime_error("window does not take the focus");
    }
    // The control the window keeps the focus for takes it back a moment later (if at all).
    WaitFor([window] { return !window->focusWidget() || QApplication::focusWidget() == window->focusWidget(); }, 300ms);
    Pump();
}

void RealActivate(TCustomForm* form) { RealActivate(form->Widget()); }

void RealType(const std::string& text) {
    SendType(text);
    Pump();
}

void RealKey(const std::string& keys) {
    SendKey(keys);
    Pump();
}

bool HasFocus(TWinControl* control) {
    QWidget* focus = QApplication::focusWidget();
    QWidget* widget = control->Widget();
    // The focus may sit on an inner widget, such as the line edit of an editable combo box, so
    // descendants count as well.
    return control->Focused() && focus && (focus == widget || widget->isAncestorOf(focus));
}

void RealTabTo(TWinControl* control, const std::string& key, int most) {
    // The focus is checked before each press, so a control that has it already gets no key. With
    // most = 2 there are at most two presses, and the check below judges the last one.
    for (int i = 0; i < most && !HasFocus(control); ++i) RealKey(key);
    if (!HasFocus(control)) throw std::runtime_error(key + " does not reach the control");
}

void RealClickAt(QWidget* widget, int x, int y) {
    SendClick(widget, x, y);
    Pump();
}

void RealClick(QWidget* widget) { RealClickAt(widget, widget->width() / 2, widget->height() / 2); }

void RealClick(TControl* control) { RealClick(control->Widget()); }

void RealClickAndClear(TControl* control) {
    RealClick(control);
    // End drops a selection and puts the cursor last; ten BackSpaces then remove up to ten
    // characters, enough for "460.00000" with its nine.
    RealKey("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace");
}

namespace {

// One property of the window as xprop prints it: `NAME = "text"`, or nothing when unset.
std::optional<std::string> WindowProperty(QWidget* window, const char* name) {
    const std::string command = "xprop -notype -id " + std::to_string(window->winId()) + " " + name;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run xprop");
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    // Cutting from the first quote to the last keeps quotes within the title. An empty title, "",
    // gives an empty string and not nullopt, so WindowTitle does not fall back to WM_NAME for it.
    const auto first = out.find('"');
    const auto last = out.rfind('"');
    if (first == std::string::npos || last == first) return std::nullopt;
    return out.substr(first + 1, last - first - 1);
}

}  // namespace

std::string WindowTitle(QWidget* window) {
    window = window->window();
    // Lets a title change that is still pending reach the server before xprop asks for it.
    Pump();
    if (auto title = WindowProperty(window, "_NET_WM_NAME")) return *title;
    return WindowProperty(window, "WM_NAME").value_or("");
}

QImage ScreenImage(QWidget* widget) {
    Pump();
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Window 0 stands for the whole screen, so the area is given in screen coordinates.
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

QImage ScreenImage(TControl* control) { return ScreenImage(control->Widget()); }

void Screenshot(QWidget* window, const std::string& path) {
    window = window->window();
    if (!ScreenImage(window).save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

void Screenshot(TCustomForm* form, const std::string& path) { Screenshot(form->Widget(), path); }

void ServerScreenshot(const std::string& path) { RunTool({"import", "-window", "root", path}); }

// SetBackend hands back the backend it replaces, which the destructor restores; nested instances
// must therefore end in reverse order.
TRealDialogs::TRealDialogs() : previous_(TDialogService::Instance().SetBackend(nullptr)) {}

TRealDialogs::~TRealDialogs() { TDialogService::Instance().SetBackend(previous_); }

void ShotForReview(QWidget* window, const std::string& name) {
    // The folder must exist already: saving creates none, and a failed write throws.
    if (const char* folder = getenv("QX_REALINPUT_SHOTS")) Screenshot(window, std::string(folder) + "/" + name + ".png");
}

void ShotForReview(TCustomForm* form, const std::string& name) { ShotForReview(form->Widget(), name); }

// ---- TRealSteps ---------------------------------------------------------------------------------

struct TRealSteps::Runner {
    // A step answers true once it is done; false to be asked again a little later.
    std::vector<std::function<bool()>> steps;
    // The step to run now. A failing step sets it to steps.size(), so Done() is true then as well
    // and only the recorded failure tells the difference.
    std::size_t next = 0;
    QObject context;  // ends the pending timers with the runner

    void Schedule(std::chrono::milliseconds delay) {
        QTimer::singleShot(delay, &context, [this] { RunNext(); });
    }
    void RunNext() {
        // No timer is set here, which ends the chain.
        if (next >= steps.size()) return;
        bool done = false;
        try {
            done = steps[next]();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "input step " << next << ": " << error.what();
            next = steps.size();
            return;
        }
        if (done) ++next;
        // The next timer is set only after the step has returned, so a step that runs events
        // itself, as RealActivate does, is not entered twice. A finished step gets 30 ms for its
        // events to settle; a waiting one is asked again after 10 ms.
        Schedule(done ? 30ms : 10ms);
    }
};

TRealSteps::TRealSteps() : runner_(std::make_unique<Runner>()) {}

// Defined here because unique_ptr needs the complete Runner to delete it.
TRealSteps::~TRealSteps() = default;

namespace {

// A step that waits for its condition until the time is over, then fails the test.
std::function<bool()> Waiting(std::function<bool()> condition, std::string what, std::chrono::milliseconds timeout,
                              std::function<void()> then = nullptr) {
    // Shared, because std::function may copy the step and all copies must use one clock.
    auto started = std::make_shared<QElapsedTimer>();
    return [=] {
        // The clock starts when the step is first asked, not when it is queued, so earlier steps
        // do not use up its time.
        if (!started->isValid()) started->start();
        if (condition()) {
            if (then) then();
            return true;
        }
        if (started->elapsed() > timeout.count()) throw std::runtime_error("no " + what + " in time");
        return false;
    };
}

}  // namespace

TRealSteps& TRealSteps::ActivateModal(std::chrono::milliseconds timeout) {
    // The window gets the focus in the same call that finds it visible, before the next step can
    // send input.
    runner_->steps.push_back(Waiting(
        [] { return QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible(); },
        "modal window", timeout, [] { RealActivate(QApplication::activeModalWidget()); }));
    return *this;
}

TRealSteps& TRealSteps::Type(const std::string& text) {
    return Do([text] { SendType(text); });
}

TRealSteps& TRealSteps::Key(const std::string& keys) {
    return Do([keys] { SendKey(keys); });
}

TRealSteps& TRealSteps::Click(std::function<QWidget*()> widget) {
    return Do([widget] {
        // Looked up when the step runs, since the widget may not exist yet when the step is
        // queued.
        QWidget* target = widget();
        SendClick(target, target->width() / 2, target->height() / 2);
    });
}

TRealSteps& TRealSteps::Do(std::function<void()> action) {
    runner_->steps.push_back([action] {
        // If the action throws, RunNext records the failure and drops the remaining steps.
        action();
        return true;
    });
    return *this;
}

TRealSteps& TRealSteps::Until(std::function<bool()> condition, const std::string& what,
                              std::chrono::milliseconds timeout) {
    runner_->steps.push_back(Waiting(std::move(condition), what, timeout));
    return *this;
}

// Even with no delay the first step waits for an event loop, so the caller can still open its
// modal one. Call this once: a second call would start another chain on the same index.
void TRealSteps::Start() { runner_->Schedule(0ms); }

bool TRealSteps::Done() const { return runner_->next >= runner_->steps.size(); }
