// The settings being edited (CurrentSet.ini), their defaults (default.ini), the model list
// and the band limits of the model in force.
#include "BandLimits.h"
#include "ComboSelection.h"
#include "Main.h"
#include "ModelCatalog.h"
#include "codec/SettingsFiles.h"
#include "serial/TComm.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Dialogs.h"

namespace {

// Copies the defaults into CurrentSet.ini, shows that file in the controls and carries out a
// change of model. ResetCurrentSettings has to run before LoadSettingsToControls for the defaults
// to appear, which is the order NewData uses. A model change runs NewData first and then stores
// the chosen model, its test frequencies and its band limits. ModelChanging is shared with NewData
// and keeps the model list on the user's choice meanwhile.
struct ResetKey {
    const char* name;
    const char* fallback;  // written when default.ini lacks the key
};

// CurrentSet.ini [default] keys copied from default.ini at every start and on New, in order.
constexpr ResetKey kResetKeys[] = {
    {"WideNarrow", "0"},    {"DTMFspeed", "0"},     {"FirstDigitTime", "0"}, {"FirstDigitDelay", "0"},
    {"EndofTXcode", "0"},   {"PTTID", "0"},         {"BeginofTx", "0"},      {"NoofDTMFkey", "0"},
    {"DTMFHoldTime", "0"},  {"StoreSend", "0"},     {"DTMFsign", "0"},       {"InterCode", "0"},
    {"GroupCode", "0"},     {"CallAlert", "0"},     {"Transpond", "0"},      {"AutoRsetTime", "0"},
    {"IDcode", "0"},        {"Cleartotrans", "0"},  {"keyassign", "0"},      {"modelinfo", "0"},
    {"WirelessCloneMode", "0"}, {"selfProgMode", "0"}, {"keyLock", "0"},     {"Timeouttimer", "0"},
    {"TOTPre-alert", "0"},  {"TOTRekeytime", "0"},  {"TOTResetTime", "0"},   {"SpuelchLevel", "0"},
    {"LampOperation", "0"}, {"VOXgain", "0"},       {"Beeptone", "0"},       {"HLPowerCtrl", "1"},
    {"HLPower", "1"},       {"BatterySave", "0"},   {"andTone", ""},         {"DkeyAssign", ""},
    {"Manner", ""},         {"Priority", ""},       {"RevertChnl", ""},      {"TxDwell", ""},
    {"DropoutDelay", ""},
};
// Adding or removing a key needs this count changed too, or the build stops.
static_assert(sizeof kResetKeys / sizeof kResetKeys[0] == 41);

constexpr int kTestChannelsPerModel = 8;

}  // namespace

void TfrmMain::ResetCurrentSettings() {
    // A failing copy is shown and goes no further, so New still loads the controls from what
    // CurrentSet.ini holds.
    try {
        CopyDefaultSettings();
    } catch (const Exception& e) {
        ShowMessage(e.Message);
    }
    StatusBar1->Panels->Items[0]->Text = PickText("Ready.", "完成.");
}

void TfrmMain::CopyDefaultSettings() {
    TIniFile current(settings_files::CurrentSet(ResourceDir));
    TIniFile defaults(settings_files::Defaults(ResourceDir));
    int model = 0;
    for (const ResetKey& key : kResetKeys) {
        AnsiString text = defaults.ReadString("default", key.name, key.fallback);
        // Text that is not a number is stored as "0". The number is also needed below for the
        // caption and the test frequencies.
        if (AnsiString(key.name) == "modelinfo") {
            model = text.ToIntDef(0);
            text = AnsiString(model);
        }
        current.WriteString("default", key.name, text);
    }
    UpdateCaption(model);
    LoadModelTestFreqs(static_cast<unsigned>(model));
}

void TfrmMain::LoadSettingsToControls() {
    TIniFile current(settings_files::CurrentSet(ResourceDir));
    const auto number = [&current](const char* key, const char* fallback, int otherwise) {
        return current.ReadString("default", key, fallback).ToIntDef(otherwise);
    };
    // A port outside COM1..COM9 is ignored: the port in force stays and is shown.
    const int port = number("commport", "0", 0);
    if (port >= COM1 && port <= COM9) Comm1->Setting->Port = static_cast<_CommPort>(port);
    StatusBar1->Panels->Items[1]->Text = PortNames[Comm1->Setting->GetPort()];
    Memory.WideNarrowIndex = number("WideNarrow", "0", 0);
    // During a model change the list already shows the user's choice, while modelinfo holds the
    // value just copied from default.ini, so the list is left alone.
    if (ModelChanging != 1) SelectEntry(CbModelType, number("modelinfo", "0", 0));
    SelectEntry(cbxKeyAssgn, number("keyassign", "0", 0));
    SelectEntry(cbxTimeout, number("Timeouttimer", "0", 0));
    SelectEntry(cbxSqLevel, number("SpuelchLevel", "0", 0));
    SelectEntry(cbxWorN, number("WideNarrow", "0", 0));
    cbxBeepTone->Checked = number("Beeptone", "0", 0) != 0;
    cbxHLPwr->Checked = number("HLPowerCtrl", "1", 1) != 0;
    cbxBatSave->Checked = number("BatterySave", "0", 0) != 0;
    SelectEntry(cbxManner, number("Manner", "0", 0));
    const AnsiString priority = current.ReadString("default", "Priority", "");
    // "FF" and an empty value match no entry and leave NONE selected.
    SelectEntry(cbxPriority, 0);
    for (int i = 0; i < cbxPriority->Items->Count; ++i) {
        if (cbxPriority->Items->Strings[i] == priority) cbxPriority->ItemIndex = i;  // the last equal one wins
    }
    // These three are stored from 1: "3" selects index 2, and a missing key gives -1.
    SelectEntry(cbxRevert, number("RevertChnl", "0", 0) - 1);
    SelectEntry(cbxTXDWell, number("TxDwell", "0", 0) - 1);
    SelectEntry(cbxDelayTime, number("DropoutDelay", "0", 0) - 1);
    lblMachineName->Caption = ModelName(static_cast<unsigned>(CbModelType->ItemIndex));
    // Must follow the manner selection above, which it reads along with ScanChannelCount from the
    // latest rebuild of the priority list.
    UpdateScanControls();
}

// Finds a key by its place in the section, counting from 0, and returns its value if valueFlag is
// set, else its name. A place outside the section gives an empty string. A model index is such a
// place in modeltype, so the order of the keys there matters.
AnsiString TfrmMain::GetIniItem(int position, const AnsiString& section, const AnsiString& fileName, int valueFlag) {
    TIniFile file(fileName);
    TStringList names;
    file.ReadSection(section, &names);
    if (position < 0 || position >= names.Count) return "";
    const AnsiString name = names.Strings[position];
    return valueFlag ? file.ReadString(section, name, "") : name;
}

void TfrmMain::UpdateCaption(int modelIndex) {
    TStringList models;
    TIniFile(settings_files::Config(ResourceDir)).ReadSection("modeltype", &models);
    if (modelIndex < 0 || modelIndex >= models.Count) return;
    // The last entry of the model list is the custom one, with its band kept in Config.ini. Three
    // characters of each limit are shown: 400.00000 and 470.00000 give [UHF:400-470MHz].
    if (modelIndex == CbModelType->Items->Count - 1) {
        TIniFile config(settings_files::Config(ResourceDir));
        Caption = ProductName + "     [UHF:" + config.ReadString("Custom Model", "MinFreq", "").SubString(1, 3) + "-" +
                  config.ReadString("Custom Model", "MaxFreq", "").SubString(1, 3) + "MHz]";
    } else {
        Caption = ProductName + "     [" + models.Strings[modelIndex] + "]";
    }
}

void TfrmMain::UpdateBandLimits() {
    // Read from the file, not from the model list, so modelinfo must be written before this is
    // called.
    const int model = TIniFile(settings_files::CurrentSet(ResourceDir)).ReadString("default", "modelinfo", "0").ToIntDef(0);
    const AnsiString name = GetIniItem(model, "modeltype", settings_files::Config(ResourceDir), 0);
    BandLimits limits;
    if (name.Pos("Custom") > 0) {
        TIniFile config(settings_files::Config(ResourceDir));
        limits = BandLimitsFromCustomBand(config.ReadString("Custom Model", "MinFreq", ""),
                                          config.ReadString("Custom Model", "MaxFreq", ""));
    } else {
        limits = BandLimitsFromModelName(name);
    }
    BandMin = limits.Min;
    BandMax = limits.Max;
    TIniFile current(settings_files::CurrentSet(ResourceDir));
    current.WriteString("DefaChannel", "RcvFreq", BandEdgeFrequency(BandMin));
    current.WriteString("DefaChannel", "SndFreq", BandEdgeFrequency(BandMin));
}

void TfrmMain::LoadModelTestFreqs(unsigned modelIndex) {
    // Also stops a negative index, which the callers' cast turns into a very large number.
    if (modelIndex >= kModelCount) return;
    const AnsiString section = ModelTestFreqSection(modelIndex);
    TIniFile defaults(settings_files::Defaults(ResourceDir));
    TIniFile current(settings_files::CurrentSet(ResourceDir));
    for (int k = 1; k <= kTestChannelsPerModel; ++k) {
        // Even Q keys hold receive and odd ones send frequencies: channel 1 takes Q0 and Q1,
        // channel 8 takes Q14 and Q15. A missing key blanks the former model's value.
        current.WriteString("default", "RecvFreq" + AnsiString(k), defaults.ReadString(section, "Q" + AnsiString(2 * k - 2), ""));
        current.WriteString("default", "SendFreq" + AnsiString(k), defaults.ReadString(section, "Q" + AnsiString(2 * k - 1), ""));
    }
}

AnsiString TfrmMain::ModelName(unsigned modelIndex) const { return ModelDisplayName(modelIndex); }

void TfrmMain::CbModelTypeChange(TObject*) {
    ChangeModelType(CbModelType->ItemIndex);
    // After a refusal the list is back on the old model, so this changes nothing.
    Memory.ModelIndex = CbModelType->ItemIndex;
}

void TfrmMain::ChangeModelType(int modelIndex) {
    // Must be cleared on both ways out, or later loads would stop setting the list from modelinfo.
    ModelChanging = 1;
    if (NewData() != 0) {
        ModelChanging = 0;
        // Memory.ModelIndex still holds the old model, since CbModelTypeChange updates it after
        // this returns.
        CbModelType->ItemIndex = Memory.ModelIndex;
        return;
    }
    ModelChanging = 0;
    const AnsiString item =
        modelIndex >= 0 && modelIndex < CbModelType->Items->Count ? AnsiString(CbModelType->Items->Strings[modelIndex]) : "";
    if (item.Pos("Custom") > 0) {
        ShowCustomModelDialog();
    } else {
        Caption = ProductName + "     [" + item + "]";
    }
    // NewData has put the default into modelinfo, so the chosen model is stored here, before
    // UpdateBandLimits reads it back.
    TIniFile(settings_files::CurrentSet()).WriteString("default", "modelinfo", AnsiString(modelIndex));
    LoadModelTestFreqs(static_cast<unsigned>(modelIndex));
    UpdateBandLimits();
    CbModelType->ItemIndex = modelIndex;
    lblMachineName->Caption = ModelName(static_cast<unsigned>(modelIndex));
}
