#pragma once
// The program's bilingual interface texts as constants: pair i holds entry 2i (English)
// and entry 2i + 1 (Chinese) of the data module's TextTable.

struct TextPair {
    const char* english;  // nullptr: the entry is not set
    const char* chinese;
};

inline constexpr int kTextTableSize = 216;
inline constexpr int kTextPairCount = kTextTableSize / 2;

extern const TextPair kTextPairs[kTextPairCount];

// The entries the code shows, each by its English entry; the text shown is entry + Language.
enum TextEntry : int {
    kTextExitQuestion = 0,                // "Are you sure you want to exit ?"
    kTextModelType = 2,                   // "Model Type:"
    kTextModelInformation = 4,            // "Model Information"
    kTextCommPort = 6,                    // "Comm Port:"
    kTextCommunicationPort = 8,           // "Communication Port"
    kTextMoniKey = 10,                    // "Moni key"
    kTextKeyAssignment = 22,              // "Key Assignment"
    kTextRecvTx = 32,                     // "Recv/TX"
    kTextOptionalFeature = 60,            // "Optional Feature"
    kTextTimeOutTimer = 64,               // "Time Out timer[s]"
    kTextScanFunction = 68,               // "Scan" (the panel's scan manner)
    kTextPriorityChannel = 70,            // "Priority Channel"
    kTextSquelchLevel = 72,               // "Squelch Level"
    kTextRevertChannel = 74,              // "Revert Channel"
    kTextTxDwellTime = 76,                // "TX Dwell Time"
    kTextDropoutDelayTime = 78,           // "Dropout Delay Time"
    kTextBeepTone = 82,                   // "Beep Tone"
    kTextBattSave = 84,                   // "Batt Save"
    kTextTotPreAlert = 86,                // "TOT Pre-Alert[s]"
    kTextTotRekeyTime = 88,               // "TOT Rekey Time[s]"
    kTextTotResetTime = 90,               // "TOT Reset Time[s]"
    kTextClearChannelsData = 92,          // "Clear Channels Data"
    kTextReceiveFrequency = 94,           // "Receive Frequency[MHz]"
    kTextTransmitFrequency = 96,          // "Transmit Frequency[MHz]"
    kTextQtDqtDecode = 98,                // "QT/DQT Decode"
    kTextQtDqtEncode = 100,               // "QT/DQT Encode"
    kTextBusyChannelLockout = 106,        // "Busy Channel Lockout"
    kTextWideNarrow = 108,                // "Wide/Narrow"
    kTextBeatShift = 110,                 // "Beat Shift"
    kTextScan = 114,                      // "Scan" (a channel's scan flag)
    kTextFrequency = 116,                 // "Frequency"
    kTextReceive = 118,                   // "Receive"
    kTextEdit = 120,                      // "Edit(&C)"
    kTextTransmit = 122,                  // "Transmit"
    kTextQtDqt = 124,                     // "QT/DQT"
    kTextDecode = 126,                    // "Decode"
    kTextEncode = 128,                    // "Encode"
    kTextSignalling = 138,                // "Signalling"
    kTextChannelEdit = 140,               // "Channel Edit"
    kTextSaveAsDefault = 152,             // "Save As Default"
    kTextNone = 166,                      // "NONE"
    kTextOk = 168,                        // "OK"
    kTextClose = 170,                     // "Close"
    kTextLanguageChanged = 172,           // "Language was changed, will restart!"
    kTextNew = 174,                       // "New"
    kTextSave = 176,                      // "Save"
    kTextOpen = 178,                      // "Open"
    kTextReadFromRadio = 180,             // "Read data from Radio"
    kTextWriteToRadio = 182,              // "Write data to Radio"
    kTextClickToEditChannel = 184,        // "Click to edit current channel data"
    kTextYes = 186,                       // "Yes"
    kTextNo = 188,                        // "No"
    kTextTestFrequency = 194,             // "Test Frequency"
    kTextChannelNo = 196,                 // "Channel NO."
    kTextInput = 198,                     // "Input"
    kTextTxOnOff = 200,                   // "Tx On/off"
    kTextTestModeTitle = 202,             // "Test Mode Channel & Signalling"
    kTextTuningItem = 204,                // "Tuning Item"
    kTextEnterTuningMode = 206,           // "Enter Tuning Mode"
    kTextExitTuningMode = 208,            // "Exit Tuning Mode"
    kTextTuning = 210,                    // "Tuning"
    kTextCancel = 212,                    // "Cancel"
    kTextDoubleClickToEditChannel = 214,  // "Double click to edit current channel data"
};
