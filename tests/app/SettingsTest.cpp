// The settings files and the model selection: resetting CurrentSet.ini from default.ini,
// loading the panel, the window caption and the band limits of standard and custom models.
#include <filesystem>

#include "AppFixture.h"
#include "Main.h"
#include "Modul.h"
#include "RowNames.h"
#include "vcl/core/IniFiles.h"

namespace {

using qxtest::PrintTo;

class Settings : public AppFixture {
protected:
    // The close of the start-up picture has to be queued before RunStartup(), which shows the
    // picture modally and goes on only once it is closed.
    void Start() {
        CreateForms();
        CloseStartPicture();
        RunStartup();
    }
};

// The 41 keys the reset copies, with what an empty default.ini gives each.
const std::vector<std::pair<const char*, const char*>> kResetFallbacks = {
    {"WideNarrow", "0"}, {"DTMFspeed", "0"}, {"FirstDigitTime", "0"}, {"FirstDigitDelay", "0"},
    {"EndofTXcode", "0"}, {"PTTID", "0"}, {"BeginofTx", "0"}, {"NoofDTMFkey", "0"}, {"DTMFHoldTime", "0"},
    {"StoreSend", "0"}, {"DTMFsign", "0"}, {"InterCode", "0"}, {"GroupCode", "0"}, {"CallAlert", "0"},
    {"Transpond", "0"}, {"AutoRsetTime", "0"}, {"IDcode", "0"}, {"Cleartotrans", "0"}, {"keyassign", "0"},
    {"modelinfo", "0"}, {"WirelessCloneMode", "0"}, {"selfProgMode", "0"}, {"keyLock", "0"},
    {"Timeouttimer", "0"}, {"TOTPre-alert", "0"}, {"TOTRekeytime", "0"}, {"TOTResetTime", "0"},
    {"SpuelchLevel", "0"}, {"LampOperation", "0"}, {"VOXgain", "0"}, {"Beeptone", "0"}, {"HLPowerCtrl", "1"},
    {"HLPower", "1"}, {"BatterySave", "0"}, {"andTone", ""}, {"DkeyAssign", ""}, {"Manner", ""},
    {"Priority", ""}, {"RevertChnl", ""}, {"TxDwell", ""}, {"DropoutDelay", ""},
};

TEST_F(Settings, ResetFromAnEmptyDefaultFile) {
    WriteFile("Resource/default.ini", "");
    // Channel 9 lies outside the eight channels the reset fills, so this value must outlive it.
    SetIni("CurrentSet.ini", "default", "RecvFreq9", "455.00000");
    Start();
    // Guards the table itself: a row lost from it would otherwise just check one key less.
    ASSERT_EQ(kResetFallbacks.size(), 41u);
    for (const auto& [key, value] : kResetFallbacks) {
        EXPECT_EQ(Ini("CurrentSet.ini", "default", key), value) << key;
    }
    // The test frequencies have no fallback number. With their section missing, channels 1 to 8
    // are written as blank texts.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Ini("CurrentSet.ini", "default", ("RecvFreq" + std::to_string(k)).c_str()), "") << k;
        EXPECT_EQ(Ini("CurrentSet.ini", "default", ("SendFreq" + std::to_string(k)).c_str()), "") << k;
    }
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq9"), "455.00000");  // not reset
    // The fallback "0" for modelinfo is a valid model, the first one, so the caption below carries
    // its name and band.
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 0);
    EXPECT_EQ(frmMain->Caption, "ZEMRO     [UHF:400-430MHz RQ-7391S(1)]");
    EXPECT_EQ(frmMain->StatusBar1->Panels->Items[0]->Text, "Ready.");
    // Empty dwell, delay and revert read as 0: no selection.
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, -1);
    EXPECT_EQ(frmMain->cbxDelayTime->ItemIndex, -1);
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, -1);
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
}

TEST_F(Settings, ResetFromTheShippedDefaultFile) {
    // Both keys are spoiled first, so that values equal to default.ini prove the reset wrote them
    // and did not just find them there.
    SetIni("CurrentSet.ini", "default", "keyassign", "0");
    SetIni("CurrentSet.ini", "default", "RecvFreq1", "");
    Start();
    TIniFile defaults(AnsiString(ResourcePath("default.ini").string()));
    for (const auto& [key, fallback] : kResetFallbacks) {
        EXPECT_EQ(Ini("CurrentSet.ini", "default", key), defaults.ReadString("default", key, fallback)) << key;
    }
    // Model 5 reads its frequencies from TestFreq83911. They lie there in pairs, receive before
    // send: channel k takes Q(2k-2) and Q(2k-1), so channel 1 uses Q0 and Q1, and channel 8 uses
    // Q14 and Q15.
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "5");
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Ini("CurrentSet.ini", "default", ("RecvFreq" + std::to_string(k)).c_str()),
                  defaults.ReadString("TestFreq83911", ("Q" + std::to_string(2 * k - 2)).c_str(), "?"));
        EXPECT_EQ(Ini("CurrentSet.ini", "default", ("SendFreq" + std::to_string(k)).c_str()),
                  defaults.ReadString("TestFreq83911", ("Q" + std::to_string(2 * k - 1)).c_str(), "?"));
    }
    // The panel follows the reset settings.
    EXPECT_EQ(frmMain->cbxKeyAssgn->ItemIndex, defaults.ReadInteger("default", "keyassign", -9));
    // The fallback -9 is no possible ItemIndex, so a key missing from default.ini fails the check
    // instead of matching an empty selection.
    EXPECT_EQ(frmMain->cbxSqLevel->ItemIndex, defaults.ReadInteger("default", "SpuelchLevel", -9));
    // TxDwell is stored as the index plus one, hence the subtraction.
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, defaults.ReadInteger("default", "TxDwell", -9) - 1);
    EXPECT_EQ(frmMain->cbxBeepTone->Checked, defaults.ReadInteger("default", "Beeptone", 0) != 0);
}

// A CurrentSet.ini that cannot be written (here a folder of that name, which no rights let
// a file replace): the reset shows the INI error and still reports "Ready.".
TEST_F(Settings, ResetThatCannotWriteShowsTheErrorAndGoesOn) {
    // The reset is called directly instead of through Start(), because a start-up that cannot
    // write CurrentSet.ini ends the program before the panel is ready. The control arrays, which
    // the start-up would build, are therefore built by hand.
    CreateForms();
    frmMain->BuildControlArrays();
    // The file has to go first, since a directory cannot be created under a name that a file
    // holds.
    std::filesystem::remove(ResourcePath("CurrentSet.ini"));
    std::filesystem::create_directory(ResourcePath("CurrentSet.ini"));
    script.Answer(mrOk);
    frmMain->ResetCurrentSettings();
    ASSERT_EQ(script.Messages().size(), 1u);
    // Pos counts from 1 and gives 0 when the text does not occur, so this accepts the phrase
    // anywhere in the message.
    EXPECT_NE(script.Messages()[0].Pos("Unable to write to"), 0);
    EXPECT_EQ(frmMain->StatusBar1->Panels->Items[0]->Text, "Ready.");
}

struct CaptionCase {
    const char* name;
    int model;
    const char* caption;  // after the product name and five blanks
    int bandMin;
    int bandMax;
};

class ModelCaption : public Settings, public testing::WithParamInterface<CaptionCase> {};

TEST_P(ModelCaption, CaptionBandAndNewChannelFrequency) {
    const CaptionCase& c = GetParam();
    // The model goes into default.ini, not CurrentSet.ini: the start-up reset copies it across and
    // would overwrite a value placed there directly.
    SetIni("default.ini", "default", "modelinfo", AnsiString(c.model));
    // The custom limits are written for every row, but just the row with model 6 takes its band
    // from them. The other rows show that a standard model ignores them.
    SetIni("config.ini", "Custom Model", "MinFreq", "400.00000");
    SetIni("config.ini", "Custom Model", "MaxFreq", "470.00000");
    Start();
    EXPECT_EQ(frmMain->Caption, AnsiString("ZEMRO     ") + c.caption);
    EXPECT_EQ(frmMain->BandMin, c.bandMin);
    EXPECT_EQ(frmMain->BandMax, c.bandMax);
    // A new channel starts at the lower band edge for both receive and send: a band from 450 gives
    // "450.00000", and the unknown model with its band of 0 gives "0.00000".
    const AnsiString edge = AnsiString(c.bandMin) + ".00000";
    EXPECT_EQ(Ini("CurrentSet.ini", "DefaChannel", "RcvFreq"), edge);
    EXPECT_EQ(Ini("CurrentSet.ini", "DefaChannel", "SndFreq"), edge);
}

INSTANTIATE_TEST_SUITE_P(
    Models, ModelCaption,
    testing::Values(CaptionCase{"First", 0, "[UHF:400-430MHz RQ-7391S(1)]", 400, 430},
                    CaptionCase{"Fifth", 5, "[UHF:450-470MHz RQ-8391S(2)]", 450, 470},
                    CaptionCase{"Custom", 6, "[UHF:400-470MHz]", 400, 470},
                    // A model code no model has: the caption stays the constructor's.
                    CaptionCase{"Unknown", 255, "[UHF:450-470MHZ]", 0, 0}),
    qxtest::RowName{});

TEST_F(Settings, UnknownModelShowsNoSelectionAndNoName) {
    // 255 matches no entry of the model list. The combo shows nothing selected, and the name
    // becomes four question marks instead of a neighbouring model's name.
    SetIni("default.ini", "default", "modelinfo", "255");
    Start();
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, -1);
    EXPECT_EQ(frmMain->lblMachineName->Caption, "????");
    EXPECT_EQ(frmMain->ModelName(255), "????");
}

TEST_F(Settings, CustomBandMissingOrNoNumber) {
    Start();
    // The settings change after the start-up, so the two update methods called below are what has
    // to pick them up.
    SetIni("CurrentSet.ini", "default", "modelinfo", "6");
    SetIni("config.ini", "Custom Model", "MinFreq", "");
    // As a number this limit is unreadable and counts as 0. The caption does not convert it: it
    // shows the text up to the point, "4x0", and nothing for the blank lower limit.
    SetIni("config.ini", "Custom Model", "MaxFreq", "4x0.00000");
    frmMain->UpdateBandLimits();
    EXPECT_EQ(frmMain->BandMin, 0);
    EXPECT_EQ(frmMain->BandMax, 0);
    EXPECT_EQ(Ini("CurrentSet.ini", "DefaChannel", "RcvFreq"), "0.00000");
    frmMain->UpdateCaption(6);
    EXPECT_EQ(frmMain->Caption, "ZEMRO     [UHF:-4x0MHz]");
}

TEST_F(Settings, GetIniItemByPosition) {
    Start();
    const AnsiString config = frmMain->ResourceDir + "config.ini";
    // Positions count from 0. The last argument chooses what comes back: 0 the key, 1 its value.
    // With nine ports, 8 is the last valid position, and both 9 and -1 give an empty text rather
    // than an error.
    EXPECT_EQ(frmMain->GetIniItem(0, "portlist", config, 0), "COM1");
    EXPECT_EQ(frmMain->GetIniItem(8, "portlist", config, 0), "COM9");
    EXPECT_EQ(frmMain->GetIniItem(9, "portlist", config, 0), "");
    EXPECT_EQ(frmMain->GetIniItem(9, "portlist", config, 1), "");
    EXPECT_EQ(frmMain->GetIniItem(-1, "portlist", config, 0), "");
    // Holds as long as libPath is the first key of its section; a key put before it in config.ini
    // would move it to position 1.
    EXPECT_EQ(frmMain->GetIniItem(0, "default", config, 1), QX_OSTREL_LIBRARY);  // libPath's value
}

TEST_F(Settings, PriorityLoadsTheLastEqualItemOrItemZero) {
    Start();
    frmMain->cbxPriority->Items->Clear();
    // "3" stands at positions 1 and 3. The search does not stop at the first match, so 3 is the
    // expected index, while "9" is not in the list and falls back to item 0.
    for (const char* item : {"NONE", "3", "5", "3"}) frmMain->cbxPriority->Items->Add(item);
    SetIni("CurrentSet.ini", "default", "Priority", "3");
    frmMain->LoadSettingsToControls();
    EXPECT_EQ(frmMain->cbxPriority->ItemIndex, 3);
    SetIni("CurrentSet.ini", "default", "Priority", "9");
    frmMain->LoadSettingsToControls();
    EXPECT_EQ(frmMain->cbxPriority->ItemIndex, 0);
}

TEST_F(Settings, RevertDwellDelayStoredAsIndexPlusOne) {
    Start();
    // Stored 2 selects index 1, and 10 selects index 9, the last of the ten dwell entries. 0 would
    // be index -1, which means no selection.
    SetIni("CurrentSet.ini", "default", "RevertChnl", "2");
    SetIni("CurrentSet.ini", "default", "TxDwell", "10");
    SetIni("CurrentSet.ini", "default", "DropoutDelay", "0");
    frmMain->LoadSettingsToControls();
    EXPECT_EQ(frmMain->cbxRevert->ItemIndex, 1);
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, 9);
    EXPECT_EQ(frmMain->cbxDelayTime->ItemIndex, -1);
    // 11 would be index 10 in a list that ends at 9. The selection is cleared, not left at the 9
    // from the load before.
    SetIni("CurrentSet.ini", "default", "TxDwell", "11");  // past the list
    frmMain->LoadSettingsToControls();
    EXPECT_EQ(frmMain->cbxTXDWell->ItemIndex, -1);
}

TEST_F(Settings, LockDefaultsToChecked) {
    Start();
    SetIni("CurrentSet.ini", "default", "HLPowerCtrl", "0");
    frmMain->LoadSettingsToControls();
    EXPECT_FALSE(frmMain->cbxHLPwr->Checked);
    // A text that is no number takes the default, which is checked. The box is unchecked at this
    // point, so the load must really set it.
    SetIni("CurrentSet.ini", "default", "HLPowerCtrl", "locked");
    frmMain->LoadSettingsToControls();
    EXPECT_TRUE(frmMain->cbxHLPwr->Checked);
}

TEST_F(Settings, ModelChangeDeclinedPutsTheComboBack) {
    Start();
    // This is the model in force. The combo's 2 plays the user's new choice, and declining must
    // bring the combo back to the 5 held here.
    frmMain->Memory.ModelIndex = 5;
    frmMain->CbModelType->ItemIndex = 2;
    const AnsiString caption = frmMain->Caption;
    script.Answer(mrNo);  // "All data will be cleared?"
    frmMain->CbModelTypeChange(frmMain->CbModelType);
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 5);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 5);
    // The flag has to be back at 0 on this path too, although nothing was changed.
    EXPECT_EQ(frmMain->ModelChanging, 0);
    EXPECT_EQ(frmMain->Caption, caption);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "5");
}

TEST_F(Settings, ModelChangeAnsweredYesTakesTheModel) {
    Start();
    // The new choice is set on the combo first, because the handler reads it from there once the
    // question is answered.
    frmMain->CbModelType->ItemIndex = 1;
    script.Answer(mrYes);  // "All data will be cleared?"
    frmMain->CbModelTypeChange(frmMain->CbModelType);
    EXPECT_EQ(frmMain->Memory.ModelIndex, 1);
    EXPECT_EQ(frmMain->CbModelType->ItemIndex, 1);
    EXPECT_EQ(frmMain->ModelChanging, 0);
    EXPECT_EQ(frmMain->Caption, "ZEMRO     [UHF:450-470MHz RQ-7391S(2)]");
    EXPECT_EQ(frmMain->lblMachineName->Caption, "RQ-7391S(2)");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "modelinfo"), "1");
    // The frequencies come from the new model's own section: Q0 is channel 1 receive, and Q15 is
    // channel 8 send (2 * 8 - 1).
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq1"), Ini("default.ini", "TestFreq73911", "Q0"));
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "SendFreq8"), Ini("default.ini", "TestFreq73911", "Q15"));
    EXPECT_EQ(frmMain->BandMin, 450);
    EXPECT_EQ(frmMain->BandMax, 470);
    // A second change, back to the first model, shows that the band and the new channel's
    // frequency follow each change and not just the first.
    frmMain->CbModelType->ItemIndex = 0;
    script.Answer(mrYes);
    frmMain->CbModelTypeChange(frmMain->CbModelType);
    EXPECT_EQ(frmMain->BandMin, 400);
    EXPECT_EQ(frmMain->BandMax, 430);
    EXPECT_EQ(Ini("CurrentSet.ini", "DefaChannel", "RcvFreq"), "400.00000");
}

TEST_F(Settings, LoadModelTestFreqsTouchesChannelsOneToEight) {
    Start();
    // default.ini is replaced after the start-up, so the reset has already run on the shipped one.
    // Six values make three channel pairs: Q0 and Q1 for channel 1, up to Q4 and Q5 for channel 3.
    WriteFile("Resource/default.ini", "[TestFreqCustom]\nQ0=450.15000\nQ1=450.05000\nQ2=460.15000\n"
                                      "Q3=460.05000\nQ4=469.95000\nQ5=469.85000\n");
    // Channel 4 would need Q6, which the section lacks, so this old value must be blanked. Channel
    // 9 is out of reach and keeps its own.
    SetIni("CurrentSet.ini", "default", "RecvFreq4", "455.00000");
    SetIni("CurrentSet.ini", "default", "RecvFreq9", "456.00000");
    frmMain->LoadModelTestFreqs(6);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq1"), "450.15000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "SendFreq3"), "469.85000");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq4"), "");
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq9"), "456.00000");
    SetIni("CurrentSet.ini", "default", "RecvFreq1", "kept");
    // 7 is one past the last model. The call must write nothing at all, not even the blanks it
    // uses for missing keys.
    frmMain->LoadModelTestFreqs(7);
    EXPECT_EQ(Ini("CurrentSet.ini", "default", "RecvFreq1"), "kept");
}

// The shipped templates follow the rules the program relies on.
TEST_F(Settings, ShippedTemplates) {
    TIniFile config(AnsiString(ResourcePath("config.ini").string()));
    TStringList names;
    config.ReadSection("modeltype", &names);
    // Fatal on a mismatch, because the lines below index up to 6. The custom model has to be the
    // last entry, since model code 6 is what selects the custom band.
    ASSERT_EQ(names.Count, 7);
    EXPECT_NE(names.Strings[6].Pos("Custom"), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(names.Strings[i].Pos("Custom"), 0) << i;
    // Where a section has a partner with a leading C, both need the same number of entries, so
    // that an index means the same line in either language.
    const std::vector<std::pair<const char*, int>> counts = {
        {"scan", 3}, {"cscan", 3}, {"ChannelsNo", 16}, {"RevertManner", 4}, {"CRevertManner", 4},
        {"Scantime", 10}, {"KeyAssig", 4}, {"CKeyAssig", 4}, {"WideNarrow", 3}, {"CWideNarrow", 3},
        {"Hpower", 3}, {"CHpower", 3}, {"portlist", 9}, {"tuningmode", 14}, {"Ctuningmode", 14}};
    for (const auto& [section, count] : counts) {
        config.ReadSection(section, &names);
        EXPECT_EQ(names.Count, count) << section;
    }
    for (const char* section : {"OptSign", "COptSign", "TOTAlert", "CTOTAlert", "TOTReKey", "CTOTReKey", "TOTReset",
                                "CTOTReset"}) {
        config.ReadSection(section, &names);
        EXPECT_GT(names.Count, 1) << section;
    }
    config.ReadSection("codelist", &names);
    // The checks below read up to index 39, so a shorter list has to stop the test here.
    ASSERT_GT(names.Count, 40);
    EXPECT_EQ(names.Strings[0], "NONE");
    EXPECT_EQ(names.Strings[1], "67.0");
    // The test window drops the third entry and keeps 39: NONE and the 38 standard tones.
    EXPECT_EQ(names.Strings[2], "69.3");
    // Indexes 0 to 39 are 40 entries; without the one at index 2, 39 remain.
    EXPECT_EQ(names.Strings[39], "250.3");
    config.ReadSection("Ccodelist", &names);
    EXPECT_EQ(names.Strings[0], "无");
    config.ReadSection("portlist", &names);
    EXPECT_EQ(names.Strings[0], "COM1");
    EXPECT_EQ(names.Strings[8], "COM9");
    TIniFile defaults(AnsiString(ResourcePath("default.ini").string()));
    // Each model needs a filled section, because the loader writes a blank frequency for any key
    // it does not find.
    for (const char* section : {"TestFreq73912", "TestFreq73911", "TestFreq83914", "TestFreq83913", "TestFreq83912",
                                "TestFreq83911", "TestFreqCustom"}) {
        EXPECT_FALSE(defaults.ReadString(section, "Q0", "").IsEmpty()) << section;
    }
    defaults.ReadSection("default", &names);
    // Has to match the length of kResetFallbacks: a key added to the template also needs its row
    // there.
    EXPECT_EQ(names.Count, 41);
}

}  // namespace
