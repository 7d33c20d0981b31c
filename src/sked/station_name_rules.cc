// Broadcaster names as the schedule list writes them (capitals, "R." for
// "Radio", "VO" for "Voice of", cut names) and the names the host shows. The
// order matters: the first row that fires ends the chain, and a few longer
// rows stand after shorter ones that they share a beginning with; they are
// still reached because the shorter row's result would not fit 31 characters
// (rows 7 and 205-206, 150 and 188-189).
#include "sked/name_rules.h"

namespace zw {

// search, replacement
const std::array<StationNameRule, kStationNameRuleCount> StationNameRules = {{
    {"VOICE OF RUSSIA(V.of Mongolia)", "Voice of Russia (V.of Mongolia)"},  // 1
    {"VOICE OF RUSSIA", "Voice of Russia"},  // 2
    {"VOICE OF AMERICA", "Voice of America"},  // 3
    {"R.FRANCE INT.", "Radio France International"},  // 4
    {"CHINA RADIO INTER.", "Radio China International"},  // 5
    {"R.CANADA INT.", "Radio Canada International"},  // 6
    {"R.TAIWAN INT.", "Radio Taiwan International"},  // 7
    {"R.ROMANIA INT.", "Radio Romania International"},  // 8
    {"R.FINLAND", "Radio Finland"},  // 9
    {"R.JAPAN", "Radio Japan"},  // 10
    {"R.Slovakia Int.", "Radio Slovakia International"},  // 11
    {"R.Prague", "Radio Prague"},  // 12
    {"KBS WORLD RADIO", "KBS World Radio"},  // 13
    {"R.POLONIA", "Radio Polonia"},  // 14
    {"FAMILY RADIO", "Family Radio"},  // 15
    {"R.BULGARIA", "Radio Bulgaria"},  // 16
    {"R.Sakha-R.Rossii", "Radio Sakha / Radio Rossii"},  // 17
    {"R.Rossii", "Radio Rossii"},  // 18
    {"R.Sakha", "Radio Sakha"},  // 19
    {"R.LIBERTY", "Radio Liberty"},  // 20
    {"VO ISLAMIC REP.IRAN", "Voice of islamic Rep. Iran"},  // 21
    {"VO IRANIAN KURDISTAN", "Voice of Iranian Kurdistan"},  // 22
    {"VO KURDISTAN TOILERS", ""},  // 23
    {"AFN LOS ANGELES", "AFN Los Angeles"},  // 24
    {"VO IRANIAN COMUN.PARTY", "Voice of Iranian Comun. Party"},  // 25
    {"R.VOICE OF PEOPLE", "Radio Voice of People"},  // 26
    {"VOICE OF THE PEOPLE", "Voice of the People"},  // 27
    {"KYRGYZ RADIO", "Kirghiz Radio"},  // 28
    {"ALL INDIA RADIO", "All India Radio"},  // 29
    {"AIR VOICE OF KASHMIR", "Air Voice of Kashmir"},  // 30
    {"R.HABANA CUBA", "Radio Habana Cuba"},  // 31
    {"VO OROMO LIBERATION", "Voice of Oromo Liberation"},  // 32
    {"WWCR NASHVILLE", "WWCR Nashville"},  // 33
    {"VOICE OF PUJIANG", "Voice of Pujiang"},  // 34
    {"R.PAKISTAN", "Radio Pakistan"},  // 35
    {"VATICAN RADIO", "Vatican Radio"},  // 36
    {"DEUTSCHE WELLE", "Deutsche Welle"},  // 37
    {"BIBLE VOICE BCN", "Bible Voice BCN"},  // 38
    {"R.NEW ZEALAND INT.", "Radio New Zealand International"},  // 39
    {"R.NEDERLAND", "Radio Nederland"},  // 40
    {"VOICE OF VIETNAM", "Voice of Vietnam"},  // 41
    {"VOICE OF TURKEY", "Voice of Turkey"},  // 42
    {"R.EXTERIOR DE ESPANA", "Radio Exterior de Espana"},  // 43
    {"ADVENTIST WORLD R.", "Adventist World Radio"},  // 44
    {"R.AUSTRALIA", "Radio Australia"},  // 45
    {"R.MALI", "Radio Mali"},  // 46
    {"ECHO OF HOPE-VOH", "Echo of Hope-VOH"},  // 47
    {"SRI LANKA", "Sri Lanka"},  // 48
    {"R.FREE ASIA", "Radio Free Asia"},  // 49
    {"R.BAHRAIN", "Radio Bahrain"},  // 50
    {"PAN AMERICAN", "Pan American"},  // 51
    {"HCJB QUITO", "HCJB Quito"},  // 52
    {"VOICE OF ISLAM", "Voice of Islam"},  // 53
    {"RADIO NIKKEI", "Radio Nikkei"},  // 54
    {"R.ARGENTINA EXTERIOR", "Radio Argentina Exterior"},  // 55
    {"R.NACIONAL ARGENTINA", "Radio Nacional Argentina"},  // 56
    {"R.SERBIA INT.", "Radio Serbia International"},  // 57
    {"VOICE OF AZERBAIJAN", "Voice of Azerbaijan"},  // 58
    {"R.VERITAS ASIA", "Radio Veritas Asia"},  // 59
    {"VOICE OF STRAIT", "Voice od Strait"},  // 60
    {"FEBA RADIO", "Feba Radio"},  // 61
    {"SHIOKAZE", "Shiokaze"},  // 62
    {"R.BELARUS", "Radio Belarus"},  // 63
    {"R.OESTERREICH INT.", "Radio \xD6stereich International"},  // 64
    {"R.Algerienne Holy Qur`an", "Radio Algerienne Holy Qur`an"},  // 65
    {"R.MARTI", "Radio Marti"},  // 66
    {"R.Myanmar", "Radio Myanmar"},  // 67
    {"FEBC MANILA", "FEBC Manila"},  // 68
    {"R.ETHIOPIA", "Radio Ethiopia"},  // 69
    {"Deutsches R Sweden", "Deutsches Radio Sweden"},  // 70
    {"Deutsches R. Belarus", "Deutsches Radio Belarus"},  // 71
    {"Deutsches R.Joystick", "Deutsches Radio Joystick"},  // 72
    {"TDP The Disco Palace", "TDC-Radio - The Disco Palace"},  // 73
    {"TDP RADIO", "TDC-Radio - The Disco Palace"},  // 74
    {"VO Tanzania Zanzibar", "Voice of Tanzania Zanzibar"},  // 75
    {"R.Universo Internacional", "Radio Universo Internacional"},  // 76
    {"CVC INTERNATIONAL", "CVC International"},  // 77
    {"R.Mauro Nunez", "Radio Mauro Nunez"},  // 78
    {"R.Bandeirantes", "Radio Bandeirantes"},  // 79
    {"R.Nigeria Kaduna", "Radio Nigeria Kaduna"},  // 80
    {"R.Universal", "Radio Universal"},  // 81
    {"R.Cancao Nova", "Radio Cancao Nova"},  // 82
    {"R.Filadelfia", "Radio Filadelfia"},  // 83
    {"R.Primero de Marzo", "Radio Primero de Marzo"},  // 84
    {"R.Universidad Cta.Rica", "Radio Universidad Cta.Rica"},  // 85
    {"R.Fana", "Radio Fana"},  // 86
    {"R.Union", "Radio Union"},  // 87
    {"R.Globo", "Radio Globo"},  // 88
    {"COAL.MARITIME FORCES", "Caol.Maritime Forces"},  // 89
    {"R.Aparecida", "Radio Aparecida"},  // 90
    {"R.Yemen", "Radio Yemen"},  // 91
    {"R.Madagasikara", "Radio Madagasikara"},  // 92
    {"R.CYPRUS", "Radio Cyprus"},  // 93
    {"R.Santa Cruz", "Radio Santa Cruz"},  // 94
    {"R.Bujumbura", "Radio Bujumbura"},  // 95
    {"R.Gloria International", "Radio Gloria International"},  // 96
    {"R.Melodia", "Radio Melodia"},  // 97
    {"R.Cad.Peruana Noticias", "Radio Cad.Peruana Noticias"},  // 98
    {"R.Record", "Radio Record"},  // 99
    {"CHANNEL AFRICA", "Channel Africa"},  // 100
    {"R.Fides", "Radio Fides"},  // 101
    {"R.(GFA)", "Radio (GFA)"},  // 102
    {"R.Boa Ventade", "Radio Boa Ventade"},  // 103
    {"R.Logos", "Radio Logos"},  // 104
    {"R.N'Djamena", "Radio N'Djamena"},  // 105
    {"R.Cultura", "Radio Cultura"},  // 106
    {"Scandinav.Weekend R.", "Scandinavian Weekend Radio"},  // 107
    {"R.Tawantinsuyo", "Radio Tawantinsuyo"},  // 108
    {"WHRI CYPRESS", "WHRI Cypress"},  // 109
    {"R.Nacional de Venezuela", "Radio Nacional de Venezuela"},  // 110
    {"R.Oriente", "Radio Oriente"},  // 111
    {"XEPPM R.Educacion", "XEPPM Radio Educacion"},  // 112
    {"R.Cusco", "Radio Cusco"},  // 113
    {"R.Kahuzi", "Radio Kahuzi"},  // 114
    {"R.Baluarte", "Radio Baluarte"},  // 115
    {"DEM.VOICE OF BURMA", "Dem.Voice of Burma"},  // 116
    {"Radyo-e Rahoya Iran(Oghabe Ira", "Radyo-e Rahoya Iran (Oghabe)"},  // 117
    {"PYONGYANG", "Pyongyang"},  // 118
    {"R.CAIRO", "Radio Cairo"},  // 119
    {"Nat.R.of Sahara ArabD Rep.", "Nat.Radio of Sahara ArabD Rep."},  // 120
    {"VO IRAQI KURDISTAN", "Voice of Iraqi Kurdistan"},  // 121
    {"R.Calemar Nuevo", "Radio Calemar Nuevo"},  // 122
    {"R.Dien Bien Phu", "Radio Dien Bien Phu"},  // 123
    {"R.Altura", "Radio Altura"},  // 124
    {"R.Cao Bang", "Radio Cao Bang"},  // 125
    {"R.Paucartambo", "Radio Paucartambo"},  // 126
    {"R.El Libertado", "Radio El Libertado"},  // 127
    {"R.Dif.Huancabamba", "Radio Dif.Huancabamba"},  // 128
    {"R.Comercial", "Radio Comercial"},  // 129
    {"R.Nueva Esperanza", "Radio Nueva Esperanza"},  // 130
    {"R.Lao Cai", "Radio Lao Cai"},  // 131
    {"R.Sensacion", "Radio Sensacion"},  // 132
    {"R.Satelite", "Radio Satelite"},  // 133
    {"R.Ondas del Pacifico", "Radio Ondas del Pacifico"},  // 134
    {"Turkiye Meteorolog.R.", "Turkiye Meteorologic Radio"},  // 135
    {"(Dimtsi Hafas", " (Dimtsi)"},  // 136
    {"R.Conakry", "Radio Conakry"},  // 137
    {"R.Hargeisa", "Radio Hargeisa"},  // 138
    {"S-AFRICAN RADIO LEAGUE", "South African Radio League"},  // 139
    {"TUNISIA", "Tunesia"},  // 140
    {"R.Mauritanie", "Radio Mauritanie"},  // 141
    {"VOICE OF TAJIK", "Voice of Tajik"},  // 142
    {"R.BANGLADESH BETAR", "Radio Bangladesh Betar"},  // 143
    {"R.KUWAIT", "Radio Kuwait"},  // 144
    {"R.THAILAND", "Radio Thailand"},  // 145
    {"R.Vanuatu", "Radio Vanuatu"},  // 146
    {"R.FARDA", "Radio Farda"},  // 147
    {"R.SONDER GRENSE", "Radio Sonder Grense"},  // 148
    {"(The Overcomer Mini", "(The Overcomer ...)"},  // 149
    {"R.PILIPINAS", "Radio Pilipinas"},  // 150
    {"R.AFRICA", "Radio Africa"},  // 151
    {" GUAM ", " Guam "},  // 152
    {"R.RIYADH", "Radio Riyadh"},  // 153
    {"R.JORDAN", "Radio Jordan"},  // 154
    {"VOICE OF NIGERIA", "Voice of Nigeria"},  // 155
    {"VOICE OF MONGOLIA", "Voice of Mongolia"},  // 156
    {"VOICE OF JINLING", "Voice of Jinling"},  // 157
    {"VOICE OF INDONESIA", "Voice of Indonesia"},  // 158
    {"VOICE OF GREECE", "Voice of Greece"},  // 159
    {"VOICE OF CHINA", "Voice of China"},  // 160
    {"VOICE OF ARMENIA", "Voice of Armenia"},  // 161
    {"VO DEM.ALLIANCE", "Voice of dem.Alliance"},  // 162
    {"VO IRANIAN REVOLUTION", "Voice of iranian Revolution"},  // 163
    {"VO Beibu Bay Radio", "Voice of Beibu Bay Radio"},  // 164
    {"VO Peace &Democracy", "Voice of Peace & Democracy"},  // 165
    {"VO Tigray Revolution", "Voice of Tigray Revolution"},  // 166
    {"VOICE OF AFRICA", "Voice of Africa"},  // 167
    {"VOICE OF HAN", "Voice of Han"},  // 168
    {"VOICE OF TIBET", "Voice of Tibet"},  // 169
    {"XINHUA Beijing", "Xinhua Beijing"},  // 170
    {"XNA Beijing", "Xinhua Beijing"},  // 171
    {"R.TIRANA", "Radio Tirana"},  // 172
    {"R.TATARSTAN", "Radio Tatarstan"},  // 173
    {"R.SULTANATE OMAN", "Radio Sultanate Oman"},  // 174
    {"RADIO SARANROM", "Radio Saranrom"},  // 175
    {"AIR R.KASHMIR SRINAGAR", "Air Radio Kashmir Srinagar"},  // 176
    {"CROATIAN RADIO", "Croatian Radio"},  // 177
    {"DEEWA RADIO", "Deewa Radio"},  // 178
    {"FRONTLINE SOLDIERS R.", "Frontline Soldiers Radio"},  // 179
    {"GALEI ZAHAL", "Galai Zahal"},  // 180
    {"HCJB AUSTRALIA", "HCJB Australia"},  // 181
    {"IBRA RADIO", "IBRA Radio"},  // 182
    {"KJES VADO", "Kjes Vado"},  // 183
    {"KNLS ANCHOR POINT", "KNLS Anchor Point"},  // 184
    {"KSDA-AWR GUAM", "KSDA-AWR Guam"},  // 185
    {"KTWR GUAM", "KTWR Guam"},  // 186
    {"MASHAAL RADIO", "Mashaal Radio"},  // 187
    {"R.PILIPINAS(r.Radyo Magasin)", "Radio Pilipinas, Radyo Magasin"},  // 188
    {"R.PILIPINAS(r.Radyo ng Bayan)", "Radio Pilipinas, Radyo Bayan"},  // 189
    {"R.Sauti ya Injili(Vo Gospel) L", "Radio Sauti ya Injili (Gospel)"},  // 190
    {"RADIO 9 DE JULHO", "Radio 9 de Julho"},  // 191
    {"R.ASHUR-V.ASSYRIAN REP", "Radio Ashur-V.Assyrian Rep."},  // 192
    {"RADIO AZADI", "Radio Azadi"},  // 193
    {"RADIO ABANGA", "Radio Dabanga"},  // 194
    {"RADIO DAMASCUS", "Radio Damascus"},  // 195
    {"R.FREE IRAQ ", "Radi Free Iraq"},  // 196
    {"R.MAKEDONIAS", "Radio Makedonias"},  // 197
    {"R.MARIA France", "Radio Maria France"},  // 198
    {"R.MEDITERRANEE Int.", "Radio Mediterran Internatinal"},  // 199
    {"R.MIRAYA ", "Radio Miraya"},  // 200
    {"R.PMR (R.PRIDNESTROVYE)", "Radio PMR, Radio Pridnestrovye"},  // 201
    {"R.PORTUGAL INT.", "Radio Portugal International"},  // 202
    {"R.REBELDE", "Radio Rebelde"},  // 203
    {"R.SAWA", "Radio SAWA"},  // 204
    {"R.TAIWAN INT.(KEBR)", "Radio Taiwan Internat. (KEBR)"},  // 205
    {"R.TAIWAN INT.(WBGR)", "Radio Taiwan Internat. (WBGR)"},  // 206
    {"RN DA AMAZONIA", "Radio da Amaazonia"},  // 207
    {"RADIO", "Radio"},  // 208
    {"R.", "Radio "},  // 209
}};

}  // namespace zw
