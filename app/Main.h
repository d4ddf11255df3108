#pragma once
// The main window: frame of the application. It owns the serial component, the buffers and
// state of the clone protocol, the handle of libOstrel.so with its six bound entry points,
// and the shared state every other window reads through frmMain.
//
// The methods are spread over files by job: Main.cpp (construction, the control arrays, the
// text functions), MainStartup.cpp (start-up from config.ini, loading the library),
// MainCaptions.cpp (language-dependent texts of the frame), MainSettings.cpp (the settings
// files and model selection), MainPanel.cpp (the settings panel), MainGrid.cpp (the row
// handlers), MainChannelGrid.cpp (row colours, cell moves, bandwidth and power columns),
// MainKeys.cpp (keyboard, frame commands, language switch, closing), MainClone.cpp (the
// clone protocol), MainDataFiles.cpp (Save, Open, New), MainCodecLink.cpp (the memory
// codecs) and MainTestMode.cpp (the test and alignment mode).
#include <vector>

#include "MainCodecLink.h"
#include "Ostrel.h"
#include "TextTableData.h"
#include "vcl/core/IniFiles.h"
#include "vcl/gui/Buttons.h"
#include "vcl/gui/ComCtrls.h"
#include "vcl/gui/ExtCtrls.h"
#include "vcl/gui/Forms.h"
#include "vcl/gui/StdCtrls.h"
#include "win32/Types.h"

class TComm;

constexpr int kGridRows = codec::kChannelCount;
constexpr int kGridColumns = codec::kCellsPerRow;

class TfrmMain : public TForm {
public:
    // ---- frame controls ----
    TCoolBar* CoolBar1 = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TToolButton* tbNew = nullptr;
    TToolButton* tbSave = nullptr;
    TToolButton* tbOpen = nullptr;
    TToolButton* tbReadPhone = nullptr;
    TToolButton* tbWrite = nullptr;
    TToolButton* tBtnExit = nullptr;
    TToolButton* tbtnWriteTest = nullptr;
    TProgressBar* ProgressBar1 = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel52 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TMemo* Memo1 = nullptr;
    TComm* Comm1 = nullptr;

    // ---- channel grid (cells, row labels and panels: GridCells, RowLabels, RowPanels) ----
    TGroupBox* grpBxChannel = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TLabel* lblScan = nullptr;
    TLabel* lblWoN = nullptr;
    TLabel* lbHL = nullptr;
    TLabel* lblEdit = nullptr;
    TButton* Button1 = nullptr;

    // ---- settings panel ----
    TPanel* Panel18 = nullptr;
    TGroupBox* gbModelType = nullptr;
    TComboBox* CbModelType = nullptr;
    TLabel* lblMachineName = nullptr;
    TGroupBox* gbxKeyAssgn = nullptr;
    TLabel* LblKeyAssg = nullptr;
    TComboBox* cbxKeyAssgn = nullptr;
    TGroupBox* gbxOpts = nullptr;
    TLabel* lblTimeout = nullptr;
    TComboBox* cbxTimeout = nullptr;
    TLabel* lblSqLevel = nullptr;
    TComboBox* cbxSqLevel = nullptr;
    TLabel* lblWN = nullptr;
    TComboBox* cbxWorN = nullptr;
    TLabel* lblHpower = nullptr;
    TComboBox* cbxHpower = nullptr;
    TCheckBox* cbxHLPwr = nullptr;
    TCheckBox* cbxBatSave = nullptr;
    TCheckBox* cbxBeepTone = nullptr;
    TGroupBox* gbxScan = nullptr;
    TLabel* lblManner = nullptr;
    TComboBox* cbxManner = nullptr;
    TLabel* lblPriority = nullptr;
    TComboBox* cbxPriority = nullptr;
    TLabel* lblRevert = nullptr;
    TComboBox* cbxRevert = nullptr;
    TLabel* lblTXdwell = nullptr;
    TComboBox* cbxTXDWell = nullptr;
    TLabel* lblDelaytime = nullptr;
    TComboBox* cbxDelayTime = nullptr;

    // ---- state, by role: each piece lives here once, or in Memory; other windows reach it
    // through frmMain ----

    // The radio buffers and the fields the memory codecs share with this window: reached
    // as Memory.ReplyBuffer, Memory.ModelIndex and so on, under that one name only.
    codec::TRadioMemory Memory;

    // Line state of the clone protocol: what the next SendAndWait expects back, the pause
    // after each frame and the sends of one frame (from config.ini at start-up, the pause
    // also from the menu), and the handshake under way.
    int ExpectReply = 0;
    int ExpectedReplyLength = 0;
    int WaitInterval = 0;
    int ReadTryTimes = 0;
    int HandshakeInProgress = 0;

    // The data in hand: set by a successful read from the radio, cleared by New; the data
    // file that Save and Open use.
    int DataRead = 0;
    AnsiString CurrentFileName;

    // Model selection and the band limits of the model in force (whole MHz); the model
    // itself is Memory.ModelIndex.
    int ModelChanging = 0;  // 1 while a model change clears the data in hand
    double BandMin = 0;
    double BandMax = 0;

    // Channel grid: the control arrays built when the window is first shown, and the counts.
    TEdit* GridCells[kGridRows * kGridColumns] = {};
    TLabel* RowLabels[kGridRows] = {};
    TPanel* RowPanels[kGridRows] = {};
    int ScanChannelCount = 0;  // used channels marked for scanning

    // Language and access, settled at start-up: switching the language restarts the
    // program, and only the access dialog changes the level.
    int Language = 0;       // 0 English, 1 Chinese
    int AccessLevel = 0;    // 0 none; 1 or 2 opens the test window; 2 shows the write-test button
    int AskBeforeExit = 0;  // 0 when closing must not ask: the language switch, a failed start-up

    // Where the program runs: the Resource folder under the current directory at
    // construction, the caption's base, the user's decimal separator.
    AnsiString ResourceDir;
    AnsiString ProductName;
    char DecimalChar = 0;  // from GetDecimal; refreshed by the key filters and the frequency normaliser

    // Test and alignment mode: the test window is open (SendAndWait reads it), the tuning
    // item's flags, and the area that carries the test frames and receives the test
    // window's last command.
    int TestModeActive = 0;
    int TuningNarrowItem = 0;  // the item's selection also sends the narrow frame
    int TuningItemStored = 0;  // the item's value was stored already
    unsigned char TestCommandArea[8] = {};

    // libOstrel.so: bound once at start-up, freed at closing.
    HMODULE LibraryHandle = nullptr;
    // DQTFormat, TakeLineFromBuf, R_WIniFile, CharRange, GetDecimal, S2Double, in the order
    // they are bound; the codecs call these same ones.
    codec::TOstrelEntries Library;
    TMainCodecLink CodecLink{*this};  // the grid, panel and frame as the codecs see them

    explicit TfrmMain(TComponent* Owner);
    ~TfrmMain() override;

    // ---- start-up and frame (Main.cpp; InitFromConfig in MainStartup.cpp) ----
    void FormCreate(TObject* Sender);
    void AppException(TObject* Sender, Exception* E);
    void FormShow(TObject* Sender);
    void InitFromConfig();
    void BuildControlArrays();
    int CenterOver(int left, int span, int width) const;
    AnsiString PickText(const AnsiString& english, const AnsiString& chinese) const;
    void ShowMsg(const AnsiString& english, const AnsiString& chinese);
    AnsiString Text(int entry) const;  // the data module's TextTable entry (a TextEntry) + Language

    // ---- settings files and model selection (MainSettings.cpp) ----
    void ResetCurrentSettings();
    void LoadSettingsToControls();
    AnsiString GetIniItem(int position, const AnsiString& section, const AnsiString& fileName, int valueFlag);
    void UpdateCaption(int modelIndex);
    void UpdateBandLimits();
    void LoadModelTestFreqs(unsigned modelIndex);
    AnsiString ModelName(unsigned modelIndex) const;
    void CbModelTypeChange(TObject* Sender);
    void ChangeModelType(int modelIndex);

    // ---- keyboard, frame commands, language switch, closing (MainKeys.cpp) ----
    void FormKeyPress(TObject* Sender, char& Key);
    void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void tBtnExitClick(TObject* Sender);
    // The setting dialogs' launchers live with their dialogs (CommPort.cpp, KeyAssg.cpp,
    // OptFeature.cpp, ModInf.cpp).
    void ShowCommPortDialog();
    void ShowKeyAssigDialog();
    void ShowOptFeatureDialog();
    void ShowAboutDialog();
    void ShowModelInfoDialog();
    void OpenHelpFile();
    void ChangeLanguage();
    void FormClose(TObject* Sender, TCloseAction& Action);

    // ---- channel grid rows (MainGrid.cpp): one handler per row, for its button and cells ----
    void Button1Click25(TObject* Sender);
    void Button2Click2(TObject* Sender);
    void Button3Click23(TObject* Sender);
    void Button4Click2(TObject* Sender);
    void Button5Click2(TObject* Sender);
    void Button6Click2(TObject* Sender);
    void Button7Click2(TObject* Sender);
    void Button8Click2(TObject* Sender);
    void Button9Click2(TObject* Sender);
    void Button10Click2(TObject* Sender);
    void Button11Click2(TObject* Sender);
    void Button12Click2(TObject* Sender);
    void Button13Click2(TObject* Sender);
    void Button14Click2(TObject* Sender);
    void Button15Click2(TObject* Sender);
    void Button16Click2(TObject* Sender);
    // The row's nine cells, in column order (row 0 to 15).
    TEdit** RowCells(int row) { return &GridCells[kGridColumns * row]; }

    // ---- clone protocol (MainClone.cpp) ----
    int SendAndWait(const unsigned char* frame, int length);  // 0 success, 1 failure
    int EnterProgramMode();
    int ReadRadioId();
    int ReadFromRadio();
    void tbReadPhoneClick(TObject* Sender);
    int CheckRadioModel();  // 0 same model, 1 another, 2 no handshake, 3 no identification
    int WriteToRadio();
    void tbWriteClick(TObject* Sender);
    void Comm1Receive(TComm* Sender);
    void AppendReceived();
    void Comm1PortOpened(TComm* Sender);
    void Comm1PortClosed(TComm* Sender);
    void Memo1DblClick(TObject* Sender);
    void Delay(int ms);

    // ---- memory codecs (MainCodecLink.cpp) ----
    int BuildMemoryImage();
    void RefreshChannelGrid();
    int DecodeSettings();
    void DecodeTuningItems();
    void SetStatusText(int panel, const AnsiString& text);

    // ---- data files (MainDataFiles.cpp) ----
    void tbNewClick(TObject* Sender);
    void tbSaveClick(TObject* Sender);
    void tbOpenClick(TObject* Sender);
    void SaveAs();  // the data module's A1Click
    void SaveDataFile(const AnsiString& fileName);
    int NewData();  // 0 when the data was cleared, 1 when the user declined

    // ---- channel grid and settings panel (MainChannelGrid.cpp, MainPanel.cpp) ----
    void EditChannelRow(int row, TEdit** cells);
    void SetRowColors(TEdit** cells, TColor textColor, TColor backgroundColor);
    void RefreshWideNarrow();
    void RebuildPriorityList();
    void LoadScanSettings();
    void MoveGridFocus(WORD key);
    void UpdateScanControls();
    void Edit7Change(TObject* Sender);
    void gbModelTypeClick(TObject* Sender);
    void lblWNMouseEnter(TObject* Sender);
    void cbxKeyAssgnChange(TObject* Sender);
    void cbxTimeoutChange(TObject* Sender);
    void cbxSqLevelChange(TObject* Sender);
    void cbxWorNChange(TObject* Sender);
    void cbxHpowerChange(TObject* Sender);
    void cbxHLPwrClick(TObject* Sender);
    void cbxBatSaveClick(TObject* Sender);
    void cbxBeepToneClick(TObject* Sender);
    void cbxMannerChange(TObject* Sender);
    void cbxPriorityChange(TObject* Sender);
    void cbxRevertChange(TObject* Sender);
    void cbxTXDWellChange(TObject* Sender);
    void cbxDelayTimeChange(TObject* Sender);

    // ---- custom band dialog (CustomModel.cpp), run by ChangeModelType for the custom model ----
    void ShowCustomModelDialog();
    // ---- test and alignment mode (MainTestMode.cpp) ----
    // A tuning command is 5 bytes: channel, key code, item letter, value byte, 0. Results:
    // 0 success, 1 failure.
    void EnterTestMode();
    void ShowPasswordDialog();
    void ShowTestSetDialog();
    void tbtnWriteTestClick(TObject* Sender);
    void WriteTestCommand();  // the T key: the tuning values list, above access level 0
    int StartTesting();
    int ReadTuningBlock();
    int EnterTuningMode(int channel, unsigned char code1, unsigned char code2);
    int SelectTuningItem(const unsigned char* command, int once);
    int StoreTuningItem(int channel);
    int RestoreTuningItem(const unsigned char* command);
    int EndTuning(const unsigned char* command);
    int SendItemValue(const unsigned char* command);
    int LoadTestFreq(int n, TEdit* receive, TEdit* transmit);
    unsigned char TuningItemCode(unsigned item, int letter);
    AnsiString TuningItemName(unsigned item);
    void WriteTuningData();

private:
    void PublishHandlers();
    void PublishFields();
    // InitFromConfig's parts: the library, the language and the configuration (MainStartup.cpp),
    bool LoadUtilityLibrary(const AnsiString& libPath);
    void ReadLanguage(TIniFile& config);
    static int StoredLanguage(const TIniFile& config);
    void ApplyConfiguration(TIniFile& config);
    void EndStartUp(const AnsiString& message);
    // and the frame's texts and their places (MainCaptions.cpp).
    void SetToolButtonTexts();
    void FillSettingsPanel(TIniFile& config);
    void SetGridHeadings();
    void PlaceGridHeadings();
    void SetHints();
    // ResetCurrentSettings without its error box: the INI error goes to the caller (MainSettings.cpp).
    void CopyDefaultSettings();

    // The clone protocol's parts (MainClone.cpp).
    enum class TAnswer { Came, Missing, NotAcknowledged };
    bool EnsurePortOpen();
    void SendFrame(const unsigned char* frame, int length);
    TAnswer JudgeAnswer(const unsigned char* frame, int length, int start, const std::vector<int>& resentAt) const;
    void TakeAnswer(const unsigned char* frame, int length, int start, const std::vector<int>& resentAt);
    bool TryAgain();
    void LogLine(const AnsiString& prefix, const unsigned char* bytes, int length);
    void SendWakeByte();
    void RepeatHandshake();
    void SetBlockFrame(unsigned char letter, int address);
    void SetHeaderTemplate(unsigned char letter);
    void BeginBlockTransfer(int progressMax);
    int ReadBlocks(const std::vector<int>& addresses);
    int ReadAllBlocks();
    int WriteAllBlocks();
    void LeaveProgramMode();
    // Data files, grid and panel (MainDataFiles.cpp, MainChannelGrid.cpp, MainPanel.cpp).
    void ShowFileName();
    bool RowUsed(int row);
    bool RowScanned(int row);
    AnsiString WideNarrowText(int narrowTag) const;
    void MirrorPowerLock();
    void WriteCurrentSetting(const AnsiString& key, const AnsiString& value);
    void WriteComboSetting(TComboBox* combo, const AnsiString& key, int offset);
    void RefillRevertList();
    void DropPriorityRevertEntries();
};

extern TfrmMain* frmMain;
