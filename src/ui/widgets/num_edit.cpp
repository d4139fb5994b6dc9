// TNumEdit's reading, display and typing rules.
#include "ui/widgets/num_edit.hpp"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>
#include <cmath>

namespace quelvora::ui {

// With the default 2 decimals the box starts as "0,00".
TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

// Brazilian Portuguese uses "." for thousands and "," for decimals. For example, 1234.5 with 2
// decimals gives "1.234,50", or "1234,50" without separators.
QString TNumEdit::formata(double valor, bool separadores) const {
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (!separadores) br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(valor, 'f', m_decimais);
}

double TNumEdit::Value() const {
    const QString t = text();
    if (t == objectName()) return 0;
    QString numero;
    bool temSeparador = false;
    // Digits and the first "," are kept, while "." thousands separators are dropped. For example,
    // "-1.234,56" becomes "1234.56", which gives -1234.56. Empty text reads as 0.
    for (QChar c : t) {
        if (c.isDigit())
            numero += c;
        else if (c == kSeparador && !temSeparador)
            numero += '.', temSeparador = true;
    }
    const double v = numero.toDouble();
    return t.startsWith('-') ? -v : v;
}

void TNumEdit::setValue(double valor) {
    // While focused the number is shown without grouping, so typing works on plain digits.
    setText(formata(valor, m_separadores && !hasFocus()));
}

void TNumEdit::setDecimals(int decimais) {
    // The value is read before the count changes and then re-rendered. For example, "3,46" becomes
    // "3" with 0 decimals.
    const double v = Value();
    m_decimais = std::max(decimais, 0);
    setValue(v);
}

void TNumEdit::setShowSeparator(bool mostra) {
    const double v = Value();
    m_separadores = mostra;
    setValue(v);
}

void TNumEdit::setRange(double minimo, double maximo) {
    m_minimo = minimo;
    m_maximo = maximo;
}

bool TNumEdit::tudoSelecionado() const {
    return !text().isEmpty() && selectedText() == text();
}

bool TNumEdit::foraDaFaixa() const {
    // Both limits at 0 mean no range, so a range of exactly [0, 0] cannot be enforced.
    if (m_minimo == 0 && m_maximo == 0) return false;
    const double v = Value();
    return v < m_minimo || v > m_maximo;
}

void TNumEdit::recusa() {
    QApplication::beep();
}

// The value is read before the base handler and reshown without separators. selectAll is deferred
// to the event loop so it runs after the focus change has finished.
void TNumEdit::focusInEvent(QFocusEvent* e) {
    const double v = Value();
    QLineEdit::focusInEvent(e);
    setText(formata(v, false));
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    const bool tinhaFoco = hasFocus();
    QLineEdit::mousePressEvent(e);
    // A click that brings the focus selects everything; clicks in an already focused box only
    // place the cursor.
    if (!tinhaFoco) selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    // Losing focus to another window or to a pop-up does not count as leaving, so no range check
    // happens then.
    if (foraDaFaixa() && e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) {
        if (OnOutOfRange)
            OnOutOfRange(*this);
        else
            recusa();
        // The focus is taken back after the current focus move completes. In the meantime no
        // confirmado is emitted and the text stays unformatted.
        QTimer::singleShot(0, this, [this] {
            setFocus();
            selectAll();
        });
        QLineEdit::focusOutEvent(e);
        return;
    }
    const double v = Value();
    QLineEdit::focusOutEvent(e);
    // Every exit inside the range reformats the text and emits confirmado.
    setText(formata(v, m_separadores));
    emit confirmado();
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    // Inside a TCF_Global_Form7 window the screen's application filter takes a bare Enter first
    // and moves the focus, so this branch sees only Enter keys that the filter left alone.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit confirmado();
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (!trataTecla(e)) QLineEdit::keyPressEvent(e);
}

void TNumEdit::alternaSinal() {
    const QString t = text();
    int cursor = cursorPosition();
    // Removing "-" moves the cursor one place left, clamped at 0; adding it moves the cursor one
    // place right. A zero value never gets a sign.
    if (t.startsWith('-')) {
        setText(t.mid(1));
        setCursorPosition(std::max(cursor - 1, 0));
    } else if (Value() != 0) {
        setText('-' + t);
        setCursorPosition(cursor + 1);
    }
}

// Returns true when the key is swallowed here (refused or handled), false to let the box type it.
bool TNumEdit::trataTecla(QKeyEvent* e) {
    // Clipboard shortcuts go straight to the base box.
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
        return false;
    QString tecla = e->text();
    const bool apaga = e->key() == Qt::Key_Backspace;
    // Keys without printable text, such as arrows, Home or Tab, pass through. Backspace is handled
    // here even though its text is a control character.
    if (!apaga && (tecla.isEmpty() || !tecla[0].isPrint())) return false;  // navigation keys
    if (tecla == "." || tecla == ",") tecla = kSeparador;
    const QChar c = apaga ? QChar() : tecla[0];
    const bool aceita = apaga || c.isDigit() || c == kSeparador || c == '-';
    const bool naFrenteDoSinal =
        text().startsWith('-') && cursorPosition() == 0 && !hasSelectedText() && c != '-';
    if (!aceita || naFrenteDoSinal || (c == kSeparador && m_decimais == 0)) {
        recusa();
        return true;
    }
    // "-" toggles the sign, unless the whole text is selected, in which case it replaces the text.
    if (c == '-' && !tudoSelecionado()) {
        alternaSinal();
        return true;
    }
    const qsizetype sep = text().indexOf(kSeparador);
    if (c == kSeparador) {
        // A second separator jumps the cursor just past the existing one. For example, in "12,34"
        // with the cursor at 1, typing "," puts the cursor at 3.
        if (sep >= 0 && !tudoSelecionado()) {
            setCursorPosition(static_cast<int>(sep + 1));
            return true;
        }
        // Without a selection, the text is cut so that at most m_decimais digits follow the new
        // separator. For example, "12345" with the cursor at 2 and 2 decimals becomes "1234", and
        // inserting gives "12,34".
        if (!hasSelectedText()) {
            const int cursor = cursorPosition();
            setText(text().left(cursor + m_decimais));
            setCursorPosition(cursor);
        }
        insert(kSeparador);
        return true;
    }
    // When the decimals are full, typing in the decimal part overwrites. For example, in "1,23"
    // with the cursor at 2, typing "5" chops to "1,2" and the base box inserts to give "1,52". At
    // the end of the text the key is refused.
    const bool decimaisCompletas = sep >= 0 && text().size() - sep - 1 >= m_decimais;
    if (!apaga && decimaisCompletas && cursorPosition() > sep && !hasSelectedText()) {
        if (cursorPosition() >= text().size()) {
            recusa();
            return true;
        }
        const int cursor = cursorPosition();
        setText(text().chopped(1));
        setCursorPosition(cursor);
    }
    return false;
}

}  // namespace quelvora::ui
