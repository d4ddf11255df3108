/*
 * Fills the about dialog from a form resource, picks its text by the interface language and closes
 * it on the button or Esc. The handlers read frmMain without a check, so the main form must exist
 * before this one is created or shown.
 */
#include "About.h"

#include <mutex>

#include "Main.h"
#include "Modul.h"
#include "vcl/gui/FormLoader.h"

TfrmAbout* frmAbout = nullptr;

const char* const kAboutTextEnglish =
    " ZEMRO RADIO PROGRAMMING SOFTWARE\n"
    "      FOR RQ-7391S/8391S/8397S\n"
    "      \n"
    "      VERSION 1.2\n"
    "      RELEASE 12/01/2003\n"
    "      \n"
    "      Copyright (C) 2003 Morvane Co., Ltd.\n"
    "      All rights reserved.";

const char* const kAboutTextChinese =
    "     ZEMRO通信机编程软件\n"
    "      适用于RQ-7391S/8391S/8397S系列机型 \n"
    "      \n"
    "      版本 1.2\n"
    "      发布 2003年12月\n"
    "      \n"
    "      版权所有 (C) 2003 Morvane 有限公司\n"
    "      保留所有权利。";

TfrmAbout::TfrmAbout(TComponent* Owner) : TForm(Owner) {
    static std::once_flag registered;
    // The class is registered once per process, however many about forms are constructed.
    std::call_once(registered, [] { RegisterFormClass<TfrmAbout>("TfrmAbout"); });
    // Handlers and controls are published before LoadFromResource, so their names are known when
    // the resource is read.
    PUBLISH(FormCreate);
    PUBLISH(FormShow);
    PUBLISH(FormKeyPress);
    PUBLISH(BitBtn1Click);
    PUBLISH_FIELD(Image1);
    PUBLISH_FIELD(lblAbout);
    PUBLISH_FIELD(Panel1);
    PUBLISH_FIELD(BitBtn1);
    LoadFromResource("About");
}

void TfrmAbout::FormCreate(TObject*) {
    Caption = "Morvane ZEMRO";
    // Any non-zero Language selects Chinese; lblAbout must already be set here.
    lblAbout->Caption = frmMain->Language != 0 ? kAboutTextChinese : kAboutTextEnglish;
}

void TfrmAbout::FormShow(TObject*) { BitBtn1->Caption = frmMain->Text(kTextOk); }

void TfrmAbout::FormKeyPress(TObject*, char& Key) {
    // 27 is Esc; other keys pass through unchanged.
    if (Key == 27) Close();
}

void TfrmAbout::BitBtn1Click(TObject*) { Close(); }
