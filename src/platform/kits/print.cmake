# The print-template kit: the template control's window class, its format, pagination, design mode and printing.
target_sources(platform_ui PRIVATE
  kits/print/NoteFormat.cpp
  kits/print/NoteLayout.cpp
  kits/print/NoteEditor.cpp
  kits/print/NotePicture.cpp
  kits/print/NoteDialogSupport.cpp
  kits/print/NoteHeaderFooterDlg.cpp
  kits/print/NoteObjectDlg.cpp
  kits/print/NotePreprintedDlg.cpp
  kits/print/NoteControl.cpp)
