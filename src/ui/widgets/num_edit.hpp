// TNumEdit: an edit box for decimal numbers with fixed decimals. Focused it shows the plain
// number for typing; unfocused it shows thousands separators. Typing follows the box's rules:
// "," and "." are the decimal separator, "-" toggles the sign, decimals never exceed their count,
// and leaving the box outside its range keeps the focus.
#pragma once

#include <QLineEdit>
#include <functional>

namespace quelvora::ui {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    static constexpr QChar kSeparador = QLatin1Char(',');

    [[nodiscard]] double Value() const;
    void setValue(double valor);
    [[nodiscard]] int Decimals() const { return m_decimais; }
    void setDecimals(int decimais);
    void setShowSeparator(bool mostra);
    void setRange(double minimo, double maximo);
    [[nodiscard]] double MinValue() const { return m_minimo; }
    [[nodiscard]] double MaxValue() const { return m_maximo; }
    // Called when the box is left with a value outside the range (a beep when not set).
    std::function<void(TNumEdit&)> OnOutOfRange;

    // The number in fixed notation with the box's decimals, with or without thousands separators.
    [[nodiscard]] QString formata(double valor, bool separadores) const;

signals:
    void confirmado();  // Enter pressed or the box left inside its range

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool trataTecla(QKeyEvent* e);  // true when the key was handled (swallowed)
    void alternaSinal();
    void recusa();
    [[nodiscard]] bool tudoSelecionado() const;
    [[nodiscard]] bool foraDaFaixa() const;

    int m_decimais = 2;
    bool m_separadores = true;
    double m_minimo = 0;
    double m_maximo = 0;
};

}  // namespace quelvora::ui
