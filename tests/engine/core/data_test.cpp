/*
 * Checks Date as a count of days where 31 December 1899 is 1 and serial 0 is the empty date;
 * earlier days are defined but not positive. It also covers refusal of impossible days, dd/mm/yy
 * style formatting, day of week, day arithmetic and DataHora formatting down to milliseconds.
 */
#include "engine/core/data.h"

#include <gtest/gtest.h>

#include "engine/core/erro_lb.h"

namespace lumo {
namespace {

TEST(Date, ContagemDeDiasDesde30Dez1899) {
    EXPECT_EQ(Date(1899, 12, 31).Serial(), 1);
    // Since 31 December 1899 is 1, 28 February 1900 is 60, so 1 March at 61 shows that 1900 gets
    // no 29 February.
    EXPECT_EQ(Date(1900, 3, 1).Serial(), 61);
    EXPECT_EQ(Date(2000, 7, 3).Serial(), 36710);
    EXPECT_EQ(Date::FromSerial(45000), Date(2023, 3, 15));
    EXPECT_TRUE(Date().Vazia());
    EXPECT_TRUE(Date::FromSerial(0).Vazia());
    EXPECT_FALSE(Date(1899, 12, 29).Positiva());
    EXPECT_TRUE(Date(1899, 12, 29).Definida());
}

TEST(Date, RecusaDiaImpossivel) {
    EXPECT_FALSE(Date::Criar(2023, 2, 29).has_value());
    EXPECT_TRUE(Date::Criar(2024, 2, 29).has_value());
    EXPECT_FALSE(Date::Criar(2024, 13, 1).has_value());
    // Criar reports an impossible day as an empty optional, while the constructor throws EErroLb.
    EXPECT_THROW(Date(2024, 4, 31), EErroLb);
}

TEST(Date, FormataEDiaDaSemana) {
    const Date d(2025, 2, 7);
    EXPECT_EQ(d.Formatar("ddmmyy"), "070225");
    EXPECT_EQ(d.Formatar("ddmmyyyy"), "07022025");
    EXPECT_EQ(d.Formatar("dd/mm/yyyy"), "07/02/2025");
    EXPECT_EQ(d.DiaDaSemana(), 5);  // Friday
    EXPECT_EQ(Date().Formatar("ddmmyy"), "");
    EXPECT_EQ((d + 30) - d, 30);
    const DataHora h{d, 9, 5, 7, 42};
    EXPECT_EQ(h.Formatar("hhnnss"), "090507");
    EXPECT_EQ(h.Formatar("ddmmyyyy hh:nn:ss.zzz"), "07022025 09:05:07.042");
}

}  // namespace
}  // namespace lumo
