// The location hints' wordings: three per kind, in Russian and English.
#include <array>
#include <string_view>

#include "truck_world/damage_system.h"

namespace kovr {
namespace {

// Keeps a fixed table of paired Russian and English sentences and one lookup function that reads
// it. A caller passes a kind counted from 1, a wording counted from 0 and a language flag.
// hint_wording checks both numbers, picks the pair and hands back a view of one of its two
// strings. Nothing here changes at run time, so the lookup needs no set-up call and the same
// arguments give the same text.
struct Wording {
  // Both views point at string literals, which last as long as the program, so copying a pair
  // copies no text. Views put here from a temporary string would dangle.
  std::string_view russian, english;
};
using Kind = std::array<Wording, 3>;

// Row order is the contract with callers: row i answers kind i + 1, so the first row (washing) is
// kind 1 and the tenth (passenger) is kind 10. A row inserted in the middle shifts every later
// kind by one. The size is written out as well: one row too many fails to compile, but one too few
// compiles and leaves a kind whose texts are empty.
constexpr std::array<Kind, 10> kHints{{
    {{{"Рядом находится МОЙКА! Посетите ее чтобы помыть свой грузовик!",
       "Nearby there is a WASHING! Visit her to wash your truck!"},
      {"Рядом с вам находится МОЙКА, возможно пора помыть грузовик?",
       "Is there a washroom next to you, maybe it's time to wash the truck?"},
      {"Поблизости находится МОЙКА, хотите помыть свой грузовик?",
       "Is there a washroom nearby, do you want to wash your truck?"}}},
    {{{"Недалеко находится БАЗА с выгодными предложениями!", "Nearby there is a BASE with great orders!"},
      {"Рядом с вам находится БАЗА, возможно пора взять груз?",
       "Next to you is the BASE, maybe it's time to take the cargo?"},
      {"Поблизости находится БАЗА, возможно стоит посетить ее?", "Is there a BASE nearby, maybe worth a visit?"}}},
    {{{"Недалеко находится СТО, посетите ее чтобы начать ремонт!",
       "Nearby there is a service station, visit it to start repairs!"},
      {"Рядом с вам находится СТО, возможно пора сменить стиль грузовика?",
       "Next to you is service station, maybe it's time to change the style of the truck?"},
      {"Поблизости находится СТО, хотите купить акссесуары?",
       "Is there a service station nearby, do you want to buy accessories?"}}},
    {{{"Недалеко находится ЗАПРАВКА, посетите ее чтобы заправить грузовик!",
       "Nearby there is a GAS STATION, visit it to fill the truck!"},
      {"Рядом с вам находится ЗАПРАВКА, возможно пора заправиться?",
       "Near you there is a GAS STATION, perhaps it is time to refuel?"},
      {"Поблизости находится ЗАПРАВКА, хотите заправить грузовик?",
       "Nearby there is a GAS STATION, want to fill the truck?"}}},
    {{{"Недалеко находится ЦЕНТРА ЗАНЯТОСТИ, посетите ее чтобы нанять водителей!",
       "Nearby is JOBCENTER, visit her to employ drivers!"},
      {"Рядом с вам находится ЦЕНТРА ЗАНЯТОСТИ, возможно пора нанять водителей?",
       "Near you is JOBCENTER, perhaps it is time to employ drivers?"},
      {"Поблизости находится ЦЕНТРА ЗАНЯТОСТИ, хотите нанять водителей?",
       "Nearby is JOBCENTER, you want to employ drivers?"}}},
    {{{"Недалеко находится КОМПАНИЯ, посетите ее чтобы открыть свою компанию!",
       "Nearby there is a COMPANY, visit it to open the company!"},
      {"Рядом с вам находится КОМПАНИЯ, возможно пора открыть свою компанию?",
       "Near you there is a COMPANY, perhaps it is time to open the company?"},
      {"Поблизости находится КОМПАНИЯ, хотите открыть свою компанию?",
       "Nearby there is a COMPANY, want to open the company?"}}},
    {{{"Недалеко находится НЕДВИЖИМОСТЬ, посетите ее чтобы приобрести или сдать в аренду!",
       "Nearby there is The property, visit it to get or lease!"},
      {"Рядом с вам находится НЕДВИЖИМОСТЬ, возможно пора проверить ее?",
       "Near you there is The property, perhaps it is time to check it?"},
      {"Поблизости находится НЕДВИЖИМОСТЬ, хотите заехать и проверить?",
       "Nearby there is The property, want to come around and check?"}}},
    {{{"Недалеко находится ПАРКОВКА, посетите ее чтобы отдохнуть и набраться сил!",
       "Nearby is REST PARKING, visit it to relax and gain strength!"},
      {"Рядом с вам находится ПАРКОВКА, возможно пора отдохнуть?",
       "Near to you there is a REST PARKING, probably it is time to have a rest?"},
      {"Поблизости находится ПАРКОВКА, возможно стоит отдохнуть?", "Is there a REST PARKING nearby, maybe worth a break?"}}},
    {{{"Недалеко находится МАФИЯ, хотите рискнуть и хорошо заработать?",
       "Nearby is MAFIA, want to take a chance and make good money?"},
      {"Рядом с вам находится МАФИЯ, возможно пора реально заработать?",
       "Near to you is MAFIA, perhaps it's time to really earn?"},
      {"Поблизости находится МАФИЯ, огромные деньги но и высокий риск!",
       "Nearby is MAFIA, huge money but also a high risk!"}}},
    {{{"Недалеко находится ПАССАЖИР, есть свободное время?", "Nearby there is PASSENGER, have free time?"},
      {"Рядом с вам находится ПАССАЖИР, хотите помочь ему добраться?",
       "Next to you is PASSENGER, want to help him get there?"},
      {"Поблизости находится ПАССАЖИР, есть желание помочь ему?", "Is PASSENGER around, is there a desire to help him?"}}},
}};

}  // namespace

// An unknown kind or wording gives an empty view, not an error, so a caller that must show
// something has to test for empty.
std::string_view hint_wording(int kind, int wording, bool russian) {
  // The check comes before the casts below, because a negative number turned into size_t would
  // become a huge index. Kinds 0 and 11 both fail here. The upper limit for kinds follows the
  // table's size, while the limit of 2 for wordings is a plain number that has to change together
  // with the length of Kind.
  if (kind < 1 || kind > static_cast<int>(kHints.size()) || wording < 0 || wording > 2) return {};
  // Only the kind is shifted by one: kind 4 with wording 1 reads kHints[3][1], the second gas
  // station text.
  const Wording& w = kHints[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(wording)];
  return russian ? w.russian : w.english;
}

}  // namespace kovr
