// Transmitter sites that the schedule list names in forms the host's city list
// does not hold, with their fixed places. A row whose new text equals its
// pattern drops whatever surrounds the pattern ("Baia Mare North").
#include "sked/name_rules.h"

namespace zw {

// pattern, other pattern, new siteName (null: unchanged), longitudeMin, latitudeMin
const std::array<SiteRule, kSiteRuleCount> SiteRules = {{
    {"Athinai", nullptr, "Athens", 1422, -2278},                                  // 1
    {"Kazan", nullptr, nullptr, 2947, -3347},                                     // 2
    {"Sankt-Petersburg", "St.Petersburg", "Saint Petersburg", 1815, -3593},       // 3
    {"Col de la Madone", nullptr, nullptr, 445, -2627},                           // 4
    {"Galliera (Bologna)", nullptr, "Galliera", 683, -2684},                      // 5
    {"Zeewolde (Flevoland)", nullptr, "Zeewolde", 332, -3139},                    // 6
    {"Little Shurdington", nullptr, "Shurdington", -127, -3111},                  // 7
    {"Leipzig-Wiederau", nullptr, "Leipzig", 742, -3080},                         // 8
    {"Electrostal", nullptr, "Elektrostal'", 2306, -3347},                        // 9
    {"Kostinbrod(Sofia)", nullptr, "Kostinbrod", 1393, -2569},                    // 10
    {"Pietersbierum", nullptr, nullptr, 328, -3192},                              // 11
    {"Novosibrisk", nullptr, "Novosibirsk", 4976, -3302},                         // 12
    {"Berlin-Britz", nullptr, "Berlin", 804, -3151},                              // 13
    {"Corfu", nullptr, nullptr, 1185, -2340},                                     // 14
    {"Moorside Edge", nullptr, "Moorside Edge (Huddersfield)", -114, -3218},      // 15
    {"Sighet Maramuresh", nullptr, "Sighetu Marmatiei", 1433, -2875},             // 16
    {"Baia Mare", nullptr, "Baia Mare", 1414, -2859},                             // 17
    {"Tancabesti", nullptr, "Snagov", 1570, -2682},                               // 18
    {"Galbeni-Bacau", nullptr, "Bacau", 1614, -2794},                             // 19
    {"Galati", nullptr, "Galati", 1683, -2727},                                   // 20
    {"Ion Korvinn", nullptr, "Ion Corvin", 1668, -2827},                          // 21
    {"Murmansk/", nullptr, "Murmansk", 1985, -4138},                              // 22
    {"Marseille-Cabries", nullptr, "Marseille", 322, -2597},                      // 23
    {"Bordeaux", nullptr, "Bordeaux", -34, -2690},                                // 24
    {"Postwick", nullptr, "Norwich", 77, -3157},                                  // 25
}};

}  // namespace zw
