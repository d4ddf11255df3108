// formshot: renders a form file to a PNG without a display.
//   formshot <form.dfm> <out.png> [--lang 0|1]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vcl/gui/vcl_gui.h"

// Exit status: 0 for a written PNG or a help request that passes the count check, 1 for a failed
// render, 2 for too few arguments. The count is tested first, so argv[1] is not read when it is
// absent.
int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr,
                     "usage: formshot <form.dfm> <out.png> [--lang 0|1]\n"
                     "Renders the form file (handlers not bound) to a PNG; QT_QPA_PLATFORM=offscreen\n"
                     "needs no display. --lang sets the language of the standard box texts.\n");
        return argc < 3 ? 2 : 0;
    }
    // Qt picks its platform plugin at start-up, so this has to come before Initialize. A platform
    // the caller has chosen stays.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Options follow the two file names. A trailing --lang with no value after it is passed over,
    // and of several the last one counts.
    for (int i = 3; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0) SetDialogLanguage(std::atoi(argv[i + 1]));
    }
    Application->Initialize();
    try {
        if (!RenderFormFileToPng(argv[1], argv[2])) {
            std::fprintf(stderr, "formshot: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "formshot: %s\n", e.Message.c_str());
        return 1;
    }
    return 0;
}
