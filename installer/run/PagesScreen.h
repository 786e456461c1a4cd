#pragma once
// The pages behind the steps' screen: each question one of the installer's dialogs,
// the status and the copy's progress shown over the background window.
namespace instavo {

// Puts the installer's dialogs behind screen(). What is shown over the background
// goes to the background window of the installation under way (BackgroundWindow),
// and nowhere while there is none.
void ShowStepsOnPages();

}  // namespace instavo
