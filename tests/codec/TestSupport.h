#pragma once
// What the codec tests share: a scratch working folder with its Resource folder, the
// library's entry points, and recording stand-ins for the main window's panel and host.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/CodecHost.h"
#include "codec/MemoryChannelGrid.h"
#include "codec/OstrelEntries.h"
#include "codec/RadioCodec.h"
#include "codec/RadioMemory.h"
#include "codec/SettingsPanel.h"
#include "vcl/core/AnsiString.h"

inline void PrintTo(const AnsiString& s, std::ostream* os) { *os << '"' << s.str() << '"'; }

// The entry points of libOstrel.so, loaded once; GetDecimal answers TestDecimal instead
// of the user's setting, so tests choose the separator.
const codec::TOstrelEntries& Library();
extern char TestDecimal;

// A fresh folder with an empty Resource folder, the current directory while it lives.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    void Write(const std::string& name, const std::string& contents) const;
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

class FakeHost : public codec::ICodecHost {
public:
    int Language() const override { return language; }
    AnsiString ResourceDir() const override { return resourceDir; }
    AnsiString PickText(const AnsiString& english, const AnsiString& chinese) const override {
        return language == 0 ? english : language == 1 ? chinese : AnsiString();
    }
    void ShowMsg(const AnsiString& english, const AnsiString& chinese) override {
        messages.push_back(language == 0 ? english : chinese);
    }
    void ShowStatus(const AnsiString& text) override { status = text; }

    int language = 0;
    AnsiString resourceDir;
    std::vector<AnsiString> messages;
    AnsiString status;
};

// Records what the codecs ask of the panel, in order; onCall, when set, runs at each call
// with its record, as the window's routines and handlers would.
class FakePanel : public codec::ISettingsPanel {
public:
    int WideNarrowItemIndex() const override { return wideNarrowItem; }
    void SetWideNarrowItemIndex(int index) override {
        wideNarrowItem = index;
        Record("cbxWorN=" + std::to_string(index));
    }
    int HpowerItemIndex() const override { return hpowerItem; }
    void ApplyPowerControls(bool hlPwrChecked, int hpowerIndex) override {
        hlPwr = hlPwrChecked;
        hpowerItem = hpowerIndex;
        Record("power=" + std::to_string(hlPwrChecked) + "," + std::to_string(hpowerIndex));
    }
    void SelectPriority(const AnsiString& channel) override { Record("priority=" + channel.str()); }
    void RefreshWideNarrow() override { Record("RefreshWideNarrow"); }
    void UpdateCaption(int modelIndex) override { Record("UpdateCaption=" + std::to_string(modelIndex)); }
    void UpdateBandLimits() override { Record("UpdateBandLimits"); }
    void LoadSettingsToControls() override { Record("LoadSettingsToControls"); }
    void LoadScanSettings() override { Record("LoadScanSettings"); }

    int wideNarrowItem = 2;
    int hpowerItem = 2;
    bool hlPwr = true;
    std::vector<std::string> calls;
    std::function<void(const std::string& call)> onCall;

private:
    void Record(const std::string& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
};

// A main window's worth of codec state over a scratch folder.
class CodecRig {
public:
    CodecRig();

    codec::TRadioCodec& Codec() { return codec_; }
    // The INI files the codecs read and write, as the tests see them.
    AnsiString CurrentSet(const char* section, const char* key, const char* def = "<none>") const;
    void SetCurrentSet(const char* section, const char* key, const AnsiString& value) const;
    AnsiString ConfigValue(const char* key, const char* def = "<none>") const;  // [Custom Model]
    void SetConfigValue(const char* key, const AnsiString& value) const;
    // The image built last, placed in ReplyBuffer as a data file would put it.
    void ImageToReply();
    std::vector<unsigned char> ImageRecord(int address) const;  // empty when absent

    WorkDir dir;
    std::unique_ptr<codec::TRadioMemory> memory = std::make_unique<codec::TRadioMemory>();
    codec::TMemoryChannelGrid grid;
    FakePanel panel;
    FakeHost host;

private:
    codec::TRadioCodec codec_;
};

// A used row as the decoder writes it.
struct RowTexts {
    const char* receive;
    const char* transmit;
    const char* decode;
    const char* encode;
    const char* busyLockout;
    const char* beatShift;
    const char* scan;
};
void SetRow(codec::TMemoryChannelGrid& grid, int row, const RowTexts& texts, int narrow, int high);

// "57 00 30 08" <-> bytes.
std::vector<unsigned char> Bytes(const std::string& hex);
std::string Hex(const unsigned char* data, size_t length);
inline std::string Hex(const std::vector<unsigned char>& v) { return Hex(v.data(), v.size()); }
