/*
 * Checks the working-day helpers, which skip weekends in these cases, and AjustarProtesto.
 * AjustarProtesto fills in the protest date from a day count, or the day count from a protest
 * date, starting at the due date.
 */
#include "engine/core/dias_uteis.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// 2025-02-07 is a Friday.
const Date kSexta(2025, 2, 7);
const Date kSabado(2025, 2, 8);

TEST(DiasUteis, AvancarEContar) {
    EXPECT_TRUE(EhDiaUtil(kSexta));
    EXPECT_FALSE(EhDiaUtil(kSabado));
    EXPECT_EQ(AvancarDiasUteis(kSexta, 0), kSexta);
    // With zero days a weekend start moves forward to Monday, and a negative count from Saturday
    // steps back to Friday.
    EXPECT_EQ(AvancarDiasUteis(kSabado, 0), Date(2025, 2, 10));
    EXPECT_EQ(AvancarDiasUteis(kSexta, 1), Date(2025, 2, 10));
    EXPECT_EQ(AvancarDiasUteis(kSexta, 5), Date(2025, 2, 14));
    EXPECT_EQ(AvancarDiasUteis(Date(2025, 2, 10), -1), kSexta);
    EXPECT_EQ(AvancarDiasUteis(kSabado, -1), kSexta);
    EXPECT_EQ(ContarDiasUteis(kSexta, Date(2025, 2, 14)), 5);
    EXPECT_EQ(ContarDiasUteis(kSexta, kSexta), 0);
    // The count is of working days after the start up to the end: Friday to the next Friday is 5,
    // an end that only adds a weekend gives 0, and an empty start also gives 0.
    EXPECT_EQ(ContarDiasUteis(kSexta, Date(2025, 2, 9)), 0);
    EXPECT_EQ(ContarDiasUteis(Date(), Date(2025, 2, 14)), 0);
}

TEST(DiasUteis, AjustarProtestoMantemDataEDiasEmPasso) {
    struct Caso {
        Date vencimento;
        Date data;
        int dias;
        bool uteis;
        Date dataEsperada;
        int diasEsperados;
    };
    // Each case runs on copies of the date and the day count and checks both outputs. With no
    // date, the date is derived, for example 7 Feb plus 5 calendar days is 12 Feb. With a date,
    // the days are derived, and a date before the due date gives the absolute difference.
    const Caso casos[] = {
        // Five working days after a Friday is the next Friday.
        {kSexta, Date(), 5, true, Date(2025, 2, 14), 5},
        {kSexta, Date(), 5, false, Date(2025, 2, 12), 5},
        {kSexta, Date(2025, 2, 14), 0, true, Date(2025, 2, 14), 5},
        {kSexta, Date(2025, 2, 14), 0, false, Date(2025, 2, 14), 7},
        // A date before the due date counts absolute calendar days.
        {kSexta, Date(2025, 2, 4), 0, false, Date(2025, 2, 4), 3},
        // No due date: nothing changes.
        {Date(), Date(), 5, true, Date(), 5},
    };
    for (const auto& c : casos) {
        Date data = c.data;
        int dias = c.dias;
        AjustarProtesto(c.vencimento, data, dias, c.uteis);
        EXPECT_EQ(data, c.dataEsperada);
        EXPECT_EQ(dias, c.diasEsperados);
    }
}

}  // namespace
}  // namespace lumo
