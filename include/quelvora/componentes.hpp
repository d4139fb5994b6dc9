// The small screen members the layout routines read and set on the host's screens: the layout
// radio group, the import progress bar and the kinds of message box. They are plain values here;
// a host with real widgets copies them in before the call and reacts to the progress callback.
#pragma once

#include <functional>

struct RadioGroup {
    int ItemIndex = -1;  // 0 "CNAB240 Febraban", 1 "CNAB 400", 2 "CNAB 444", 3 "CNAB240 Autbank"
};

// The import progress bar: a reader sets Max to the file's line count and advances Position one
// step per physical line. OnChange, when set, runs after every change (a host repaints there).
struct ProgressBar {
    int Position = 0;
    int Max = 0;
    std::function<void(const ProgressBar&)> OnChange;

    void define(int position, int max) {
        Position = position;
        Max = max;
        if (OnChange) OnChange(*this);
    }
    void avanca() {
        ++Position;
        if (OnChange) OnChange(*this);
    }
};

// Kinds of the message routine ExibeMensagem.
enum class TtipoMensagem { alerta, erro, confirmacao, informacao };
// Answers of a confirmation ("Sim" and "Não" of the message box); anything else is no answer.
inline constexpr int kRespostaSim = 6;
inline constexpr int kRespostaNao = 7;
