#pragma once
// The program's form files, built into it (vcl_embed_forms in CMake): registered with the
// form loader before the first form is made.
void RegisterEmbeddedForms();
