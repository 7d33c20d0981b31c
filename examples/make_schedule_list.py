#!/usr/bin/env python3
"""Writes the sample schedule list of the sample installation:
examples/orbitune/Data/Skedwise/InputList/YSKElist.txt

The list is fixed-column text with CR LF line ends, one broadcast per line:

   0-4 kHz (right-aligned) | 6-35 broadcaster | 36-44 HHMM-HHMM (UTC) | 46-52 days
  54-76 language | 77-81 kW (right-aligned) | 86-107 site | 109-111 ITU country code
  113-123 coordinates DDDMMhDDMMv | 125-139 identifier

Run from anywhere: python3 examples/make_schedule_list.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "orbitune", "Data", "Skedwise", "InputList", "YSKElist.txt")

# Transmitter sites: key -> (site as the list writes it, ITU code, coordinates or "").
# Sites without coordinates are placed from the host's city list; two of them
# (Khonkhor, Pinheira) are in no city list and end up in the missing-locations report.
SITES = {
    "nauen":      ("Nauen",              "d",   "01254E5238N"),
    "kall":       ("Kall-Krekel",        "d",   "00628E5028N"),
    "wiederau":   ("Leipzig-Wiederau",   "d",   "01220E5111N"),
    "woofferton": ("Woofferton",         "g",   "00243W5219N"),
    "moorside":   ("Moorside Edge",      "g",   "00154W5338N"),
    "postwick":   ("Postwick",           "g",   ""),
    "ascension":  ("Ascension",          "asc", "01422W0754S"),
    "issoudun":   ("Issoudun",           "f",   "00159E4656N"),
    "galeria":    ("Santa Maria di Galeria", "cva", "01219E4203N"),
    "noblejas":   ("Noblejas",           "e",   "00326W3957N"),
    "moosbrunn":  ("Moosbrunn",          "aut", "01639E4804N"),
    "tiganesti":  ("Tiganesti",          "rou", "02606E4445N"),
    "baiamare":   ("Baia Mare North",    "rou", ""),
    "kostinbrod": ("Kostinbrod(Sofia)",  "bul", ""),
    "athinai":    ("Athinai-Avlis",      "grc", ""),
    "emirler":    ("Emirler",            "tur", "03229E3952N"),
    "taldom":     ("Taldom",             "rus", "03748E5644N"),
    "kazan":      ("Kazan",              "rus", ""),
    "petersburg": ("St.Petersburg",      "rus", ""),
    "novosib":    ("Novosibrisk",        "rus", ""),
    "grigoriopol":("Grigoriopol",        "mda", "02926E4709N"),
    "kranji":     ("Kranji",             "sng", "10344E0125N"),
    "tinang":     ("Tinang",             "phl", "12037E1521N"),
    "kashi":      ("Kashi",              "chn", "07559E3921N"),
    "urumqi":     ("Urumqi",             "chn", "08731E4349N"),
    "kunming":    ("Kunming",            "chn", "10242E2503N"),
    "beijing":    ("Beijing",            "chn", "11613E3955N"),
    "yamata":     ("Yamata",             "j",   "13952E3610N"),
    "kimjae":     ("Kimjae",             "kor", "12651E3549N"),
    "paochung":   ("Paochung",           "twn", "12022E2343N"),
    "agat":       ("Agat (Guam)",        "gum", "14439E1326N"),
    "saipan":     ("Saipan",             "mra", "14541E1507N"),
    "udon":       ("Udon Thani",         "tha", "10247E1725N"),
    "delhi":      ("Delhi-Khampur",      "ind", "07707E2849N"),
    "dhaka":      ("Dhaka-Savar",        "bgd", "09016E2352N"),
    "sirjan":     ("Sirjan",             "irn", "05541E2927N"),
    "dhabbaya":   ("Dhabbaya",           "uae", "05414E2411N"),
    "riyadh":     ("Riyadh",             "ars", "04638E2430N"),
    "abis":       ("Abis",               "egy", "03007E3108N"),
    "sulaibiyah": ("Sulaibiyah",         "kwt", "04745E2910N"),
    "meyerton":   ("Meyerton",           "afs", "02808E2635S"),
    "kigali":     ("Kigali",             "rrw", "03007E0155S"),
    "shepparton": ("Shepparton",         "aus", "14525E3620S"),
    "rangitaiki": ("Rangitaiki",         "nzl", "17625E3850S"),
    "okeechobee": ("Okeechobee",         "usa", "08050W2728N"),
    "greenville": ("Greenville",         "usa", "07722W3528N"),
    "nashville":  ("Nashville",          "usa", "08642W3612N"),
    "bauta":      ("Bauta",              "cub", "08233W2257N"),
    "montecarlo": ("Fontbonne",          "mco", "00723E4344N"),
    "kyiv":       ("Kyiv-Brovary",       "ukr", "03049E5030N"),
    "litomysl":   ("Litomysl",           "cze", "01610E4948N"),
    "rimavska":   ("Rimavska Sobota",    "svk", "02002E4823N"),
    "bijeljina":  ("Bijeljina",          "bih", "01917E4442N"),
    "shijak":     ("Shijak",             "alb", "01940E4120N"),
    "sontay":     ("Son Tay",            "vtn", "10530E2112N"),
    "ikorodu":    ("Ikorodu",            "nig", "00334E0636N"),
    "kununurra":  ("Kununurra",          "aus", "12841E1550S"),
    "cimanggis":  ("Cimanggis",          "ins", "10651E0623S"),
    "islamabad":  ("Islamabad",          "pak", "07305E3343N"),
    "geja":       ("Geja Jewe",          "eth", "03838E0850N"),
    "kalodishchy":("Kalodishchy",        "blr", "02740E5357N"),
    "anchorpoint":("Anchor Point",       "als", "15149W5945N"),
    "dushanbe":   ("Dushanbe-Yangiyul",  "tjk", "06848E3833N"),
    "bocaue":     ("Bocaue",             "phl", "12056E1448N"),
    # No coordinates in the list: placed from the city list by name and country.
    "berlin":     ("Berlin",             "d",   ""),
    "london":     ("London",             "g",   ""),
    "paris":      ("Paris",              "f",   ""),
    "moscow":     ("Moscow",             "rus", ""),
    "madrid":     ("Madrid",             "e",   ""),
    "rome":       ("Rome",               "i",   ""),
    "vienna":     ("Vienna",             "aut", ""),
    "tokyo":      ("Tokyo",              "j",   ""),
    "sydney":     ("Sydney",             "aus", ""),
    "nauen-c":    ("Nauen",              "d",   ""),
    "woofferton-c": ("Woofferton",       "g",   ""),
    "issoudun-c": ("Issoudun",           "f",   ""),
    "kranji-c":   ("Kranji",             "sng", ""),
    "tinang-c":   ("Tinang",             "phl", ""),
    "kashi-c":    ("Kashi",              "chn", ""),
    "okeechobee-c": ("Okeechobee",       "usa", ""),
    "greenville-c": ("Greenville",       "usa", ""),
    "nashville-c": ("Nashville",         "usa", ""),
    # In no city list.
    "khonkhor":   ("Khonkhor",           "mng", ""),
    "pinheira":   ("Pinheira",           "b",   ""),
}

DAILY = "1234567"

# Broadcasts: (broadcaster, site key, kW, identifier, [(kHz, "HHMM-HHMM", language, days)]).
# Days left empty mean every day.
SERVICES = [
    ("DEUTSCHE WELLE", "nauen", "500", "DWL", [
        (6005, "0400-0500", "German", ""), (7310, "0500-0600", "German", ""),
        (9545, "0600-0800", "German", ""), (11795, "0800-1000", "German", ""),
        (13780, "1000-1200", "English", ""), (15275, "1200-1400", "English", ""),
        (17800, "1400-1600", "Hausa", ""), (9655, "1600-1800", "Swahili", ""),
        (7425, "1800-2000", "Amharic", ""), (6140, "2200-0100", "German", "")]),
    ("DEUTSCHE WELLE", "kall", "100", "DWK", [
        (6075, "0500-0700", "German", ""), (3995, "1700-2200", "German", "")]),
    ("DEUTSCHE WELLE", "kigali", "250", "DWR", [
        (15445, "0500-0600", "English", ""), (9800, "1600-1700", "French", "12345  ")]),
    ("DEUTSCHE WELLE", "nauen-c", "250", "DWN", [
        (9690, "0300-0400", "Pashto", ""), (12070, "1300-1400", "Dari", "")]),
    ("DEUTSCHE WELLE", "nauen", "70", "DRM", [
        (3995, "1800-1900", "German (Digital)", ""), (6130, "1900-2000", "English (Digital)", "")]),
    ("BBC WORLD SERVICE", "woofferton", "300", "BBC", [
        (5875, "0400-0500", "English", ""), (7445, "0500-0600", "English", ""),
        (9410, "0600-0700", "English", ""), (12095, "0700-0900", "English", ""),
        (15400, "0900-1100", "English", ""), (17830, "1100-1300", "English", ""),
        (11760, "1500-1700", "Persian", ""), (6195, "2300-0100", "English", "")]),
    ("BBC WORLD SERVICE", "ascension", "250", "BBC/b12", [
        (6005, "0400-0600", "English", ""), (11810, "1600-1800", "Hausa", ""),
        (15490, "1800-2000", "French", "")]),
    ("BBC WORLD SERVICE", "postwick", "0.5", "BBC", [
        (3955, "1800-2200", "English", "     67")]),
    ("BBC WORLD SERVICE", "woofferton-c", "250", "BBC", [
        (9740, "0200-0300", "Bengali", ""), (7465, "1400-1500", "Urdu", "")]),
    ("BBC WORLD SERVICE", "london", "10", "BBC", [
        (198, "0000-2400", "English", "")]),
    ("BBC WORLD SERVICE", "moorside", "50", "BBC", [
        (5845, "0000-0000", "English", ""), (7230, "2200-0200", "English", "1 3 5 7")]),
    ("R.FRANCE INT.", "issoudun", "500", "RFI", [
        (7315, "0400-0500", "French", ""), (9790, "0500-0600", "French", ""),
        (11700, "0600-0700", "French", ""), (13695, "0700-0800", "French", ""),
        (15300, "1200-1300", "French", ""), (17620, "1300-1400", "English", ""),
        (21690, "1400-1600", "French", ""), (7280, "2200-2300", "Chinese", "")]),
    ("R.FRANCE INT.", "issoudun-c", "250", "RFI", [
        (9580, "1600-1700", "Swahili", ""), (11995, "1700-1800", "Hausa", "")]),
    ("R.FRANCE INT.", "paris", "100", "RFI", [
        (6175, "0500-0600", "French", "12345  ")]),
    ("VATICAN RADIO", "galeria", "250", "RV", [
        (5885, "0430-0500", "Italian", ""), (7250, "0600-0630", "Latin", ""),
        (9645, "1100-1130", "English", ""), (11625, "1730-1800", "Arabic", ""),
        (15595, "2000-2030", "Portuguese", "")]),
    ("VATICAN RADIO", "rome", "10", "RV", [
        (1530, "0600-2300", "Italian", "")]),
    ("R.EXTERIOR DE ESPANA", "noblejas", "350", "REE", [
        (9690, "0000-0200", "Spanish", ""), (11815, "1000-1200", "Spanish", ""),
        (12030, "1800-2000", "Spanish", ""), (15110, "1200-1400", "Spanish", "1234567"),
        (17755, "1600-1800", "Arabic", ""), (21610, "1400-1600", "Spanish", "     67")]),
    ("R.EXTERIOR DE ESPANA", "madrid", "10", "REE", [
        (6055, "2300-0300", "Spanish", "")]),
    ("R.ROMANIA INT.", "tiganesti", "300", "RRI", [
        (6150, "0300-0400", "English", ""), (7310, "0400-0500", "Romanian", ""),
        (9500, "0600-0700", "French", ""), (11830, "1300-1400", "English", ""),
        (15130, "1400-1500", "German", ""), (9790, "1900-2000", "Romanian\"Curierul roman", "")]),
    ("R.ROMANIA INT.", "tiganesti", "90", "RRI", [
        (6030, "2000-2100", "English (Digital)", ""), (7220, "2100-2200", "French (Digital)", "")]),
    ("R.ROMANIA INT.", "baiamare", "50", "RRI", [
        (7375, "1600-1700", "Ukrainian", "")]),
    ("R.OESTERREICH INT.", "moosbrunn", "300", "ORF", [
        (6155, "0500-0700", "German", ""), (13730, "0700-0800", "German", "     67"),
        (17870, "1100-1200", "German", "     67"), (9870, "2200-2300", "German", "")]),
    ("RADIO AUSTRIA INT.", "vienna", "10", "ORF", [
        (1476, "0000-2400", "German", "")]),
    ("R.BULGARIA", "kostinbrod", "100", "RB", [
        (5900, "2200-2300", "English", ""), (7400, "1800-1900", "German", "")]),
    ("VOICE OF GREECE", "athinai", "100", "VOG", [
        (9420, "0400-0500", "Greek", ""), (15630, "1800-1900", "Greek", "")]),
    ("VOICE OF TURKEY", "emirler", "500", "TRT", [
        (5960, "0400-0500", "English", ""), (7270, "0600-0700", "German", ""),
        (9650, "1200-1300", "Turkish", ""), (11735, "1800-1900", "Arabic", ""),
        (15450, "2200-2300", "English", "")]),
    ("Radio MAYAK", "taldom", "250", "RMY", [
        (7320, "0000-0600", "Russian", ""), (9450, "1400-2000", "Russian", "")]),
    ("R.MAYAK 2", "moscow", "100", "RMY", [
        (5920, "1600-2200", "Russian", "")]),
    ("VOICE OF RUSSIA", "taldom", "250", "VOR", [
        (6000, "0500-0600", "English", ""), (9800, "1700-1800", "English", ""),
        (12040, "1900-2000", "German", "")]),
    ("VOICE OF RUSSIA", "kazan", "250", "VOR", [
        (7290, "1500-1600", "Persian", "")]),
    ("VOICE OF RUSSIA", "petersburg", "200", "VOR", [
        (9890, "1800-1900", "Swedish", "")]),
    ("VOICE OF RUSSIA", "novosib", "250", "VOR", [
        (7390, "1300-1400", "Chinese", "")]),
    ("VOICE OF RUSSIA", "moscow", "250", "VOR", [
        (693, "2000-2200", "German", "")]),
    ("R.PMR (R.PRIDNESTROVYE)", "grigoriopol", "500", "PMR", [
        (6235, "1700-1800", "English", "1 3 5 7")]),
    ("R.JAPAN", "yamata", "300", "NHK", [
        (6165, "0000-0100", "Japanese", ""), (9505, "0100-0200", "English", ""),
        (11860, "0300-0500", "Japanese", ""), (13650, "0500-0600", "English", ""),
        (15195, "0700-0800", "Russian", ""), (17585, "0900-1000", "Japanese", ""),
        (9750, "1100-1200", "Chinese", ""), (11910, "2300-0100", "Korean", "")]),
    ("R.JAPAN", "tokyo", "300", "NHK", [
        (6190, "1900-2000", "English", "")]),
    ("RADIO NIKKEI", "tokyo", "50", "NSB", [
        (3925, "0000-1500", "Japanese", "12345  "), (6055, "0000-1500", "Japanese", "12345  ")]),
    ("KBS WORLD RADIO", "kimjae", "250", "KBS", [
        (6015, "1100-1200", "Korean", ""), (9580, "1300-1400", "English", ""),
        (9640, "1500-1600", "Chinese", ""), (11810, "1600-1700", "Russian", ""),
        (15575, "2200-2300", "Korean", "")]),
    ("R.TAIWAN INT.", "paochung", "300", "RTI", [
        (9610, "1000-1100", "Chinese", ""), (11875, "1100-1200", "Indonesian", ""),
        (15265, "1200-1300", "Thai", "")]),
    ("R.TAIWAN INT.(KEBR)", "okeechobee", "100", "WYFR", [
        (5950, "0200-0300", "English", ""), (9680, "0300-0400", "Spanish", "")]),
    ("R.TAIWAN INT.(WBGR)", "nashville", "50", "WBGR", [
        (9355, "0100-0200", "Chinese", "")]),
    ("CHINA RADIO INTER.", "kashi", "500", "CRI", [
        (6020, "0000-0100", "Russian", ""), (7265, "0100-0200", "Uighur", ""),
        (9460, "0300-0400", "Pashto", ""), (11640, "0500-0600", "Hindi", ""),
        (13790, "1200-1300", "Urdu", ""), (15665, "1400-1500", "Persian", "")]),
    ("CHINA RADIO INTER.", "urumqi", "500", "CRI", [
        (7325, "1600-1700", "Kyrgyz", ""), (9620, "1800-1900", "Russian", "")]),
    ("CHINA RADIO INTER.", "kunming", "500", "CRI", [
        (11795, "1000-1100", "Vietnamese", ""), (13740, "1100-1200", "Lao", "")]),
    ("CHINA RADIO INTER.", "beijing", "500", "CRI", [
        (7345, "2200-2300", "English", ""), (9570, "0100-0200", "English", "")]),
    ("CHINA RADIO INTER.", "kashi-c", "500", "CRI", [
        (6140, "1400-1500", "Mongolian", "")]),
    ("XINHUA Beijing", "beijing", "100", "XNA", [
        (13545, "0000-2400", "Chinese", "")]),
    ("R.AUSTRALIA", "shepparton", "100", "RA", [
        (9580, "0000-0100", "English", ""), (12080, "0200-0400", "English", ""),
        (15415, "0500-0700", "English", ""), (17840, "0700-0900", "English", "")]),
    ("R.AUSTRALIA", "sydney", "10", "RA", [
        (2310, "0830-2100", "English", "")]),
    ("R.NEW ZEALAND INT.", "rangitaiki", "100", "RNZI", [
        (9765, "0700-1000", "English", ""), (11725, "2300-0300", "English", "")]),
    ("R.NEW ZEALAND INT.", "rangitaiki", "20", "RNZI", [
        (13840, "1000-1200", "English (Digital)", "")]),
    ("FAMILY RADIO", "okeechobee", "100", "WYFR", [
        (7520, "0300-0500", "English", ""), (9505, "1600-1800", "Spanish", ""),
        (11855, "1200-1400", "French", "")]),
    ("FAMILY RADIO", "okeechobee-c", "100", "WYFR", [
        (15770, "1400-1600", "Portuguese", "")]),
    ("VOICE OF AMERICA", "greenville", "500", "VOA", [
        (6080, "0300-0400", "English", ""), (7275, "0400-0500", "French", ""),
        (9885, "0500-0600", "English", ""), (11930, "1700-1800", "Swahili", ""),
        (13590, "1800-1900", "Hausa", ""), (15580, "1900-2000", "English", ""),
        (17895, "2000-2100", "Portuguese", ""), (6040, "2300-0100", "English", "")]),
    ("VOICE OF AMERICA", "greenville-c", "250", "VOA", [
        (9490, "0100-0200", "Spanish", "")]),
    ("VOICE OF AMERICA", "tinang", "250", "VOA", [
        (9760, "1200-1300", "Chinese", ""), (11705, "1300-1400", "Vietnamese", ""),
        (12150, "1400-1500", "Burmese", "")]),
    ("VOICE OF AMERICA", "kranji", "250", "VOA", [
        (7295, "2200-2300", "Khmer", "")]),
    ("R.FREE ASIA", "tinang-c", "250", "RFA", [
        (9355, "1500-1600", "Tibetan", ""), (11540, "1600-1700", "Uighur", "")]),
    ("R.FREE ASIA", "saipan", "100", "RFA", [
        (7470, "2100-2200", "Korean", ""), (9975, "1900-2000", "Burmese", "")]),
    ("R.LIBERTY", "kranji-c", "250", "RFE", [
        (7410, "1400-1500", "Uzbek", "")]),
    ("R.LIBERTY", "woofferton", "300", "RFE", [
        (9520, "0300-0400", "Belarusian", ""), (11860, "1500-1600", "Kyrgyz", "")]),
    ("R.FARDA", "dhabbaya", "500", "RFE", [
        (9435, "0200-0300", "Persian", ""), (15290, "1200-1300", "Persian", "")]),
    ("KTWR GUAM", "agat", "100", "KTWR", [
        (9910, "1100-1200", "Chinese", ""), (11995, "1230-1300", "Japanese", "     67")]),
    ("ADVENTIST WORLD R.", "agat", "100", "AWR", [
        (11930, "1400-1500", "Hindi", ""), (15320, "0100-0130", "Korean", "")]),
    ("R.PILIPINAS", "tinang", "250", "PBS", [
        (11730, "0200-0330", "Tagalog", "")]),
    ("R.PILIPINAS(r.Radyo Magasin)", "tinang", "250", "PBS", [
        (15285, "1730-1930", "Tagalog", "")]),
    ("R.THAILAND", "udon", "250", "HSK9", [
        (9680, "1100-1200", "Thai", ""), (11905, "0000-0100", "English", "")]),
    ("ALL INDIA RADIO", "delhi", "250", "AIR", [
        (9445, "1745-1945", "English", ""), (11620, "2045-2230", "English", ""),
        (13695, "0000-0045", "Hindi", "")]),
    ("ALL INDIA RADIO", "delhi", "50", "AIR", [
        (6100, "1615-1730", "English (Digital)", "")]),
    ("R.BANGLADESH BETAR", "dhaka", "250", "BB", [
        (7250, "1230-1300", "Bengali", ""), (15105, "1745-1815", "English", "")]),
    ("VO ISLAMIC REP.IRAN", "sirjan", "500", "IRIB", [
        (6025, "1930-2030", "English", ""), (7350, "0230-0330", "Arabic", ""),
        (9580, "1130-1230", "Persian", "")]),
    ("R.RIYADH", "riyadh", "500", "BSKSA", [
        (9675, "0600-0900", "Arabic", ""), (15435, "0900-1200", "Arabic", "")]),
    ("R.CAIRO", "abis", "250", "ERTU", [
        (9280, "2100-2300", "English", ""), (11510, "0100-0300", "Arabic", "")]),
    ("R.KUWAIT", "sulaibiyah", "500", "RK", [
        (11990, "1800-2100", "English", "")]),
    ("R.KUWAIT (DRM)", "sulaibiyah", "250", "RK", [
        (13650, "1300-1700", "Arabic", "")]),
    ("CHANNEL AFRICA", "meyerton", "250", "CA", [
        (3345, "0300-0400", "English", ""), (7230, "0500-0600", "French", ""),
        (15255, "1700-1800", "Swahili", "")]),
    ("R.HABANA CUBA", "bauta", "250", "RHC", [
        (6000, "0100-0500", "Spanish", ""), (9820, "2100-2300", "English", ""),
        (11760, "1200-1400", "Spanish", "")]),
    ("WWCR NASHVILLE", "nashville", "100", "WWCR", [
        (4840, "0000-1200", "English", ""), (7490, "1200-2400", "English", "")]),
    ("WWCR NASHVILLE", "nashville-c", "100", "WWCR", [
        (3215, "0200-1100", "English", "1 3 5 7")]),
    ("R.POLONIA", "nauen", "250", "PR", [
        (5935, "0530-0600", "Polish", ""), (7345, "1200-1300", "English", ""),
        (9525, "1630-1700", "Belarusian", ""), (11850, "1800-1900", "Polish", "     67")]),
    ("R.Prague", "litomysl", "100", "CRo", [
        (5930, "0200-0300", "Czech", ""), (7345, "1300-1330", "English", ""),
        (9400, "1500-1530", "German", ""), (11600, "1700-1730", "French", ""),
        (13580, "2000-2030", "Spanish", "")]),
    ("R.Slovakia Int.", "rimavska", "100", "RSI", [
        (5920, "0100-0130", "English", ""), (6055, "1730-1800", "Slovak", ""),
        (7345, "1830-1900", "German", "")]),
    ("R.SERBIA INT.", "bijeljina", "250", "IBS", [
        (6100, "1930-2000", "English", ""), (7200, "2030-2100", "Serbian", "")]),
    ("R.TIRANA", "shijak", "100", "RTSH", [
        (7425, "0245-0300", "English", ""), (9850, "1800-1830", "Italian", ""),
        (13640, "0900-0930", "Albanian", "")]),
    ("VOICE OF VIETNAM", "sontay", "100", "VOV", [
        (7285, "1000-1030", "Vietnamese", ""), (9840, "1600-1630", "English", ""),
        (12020, "1800-1900", "French", ""), (7220, "2330-0030", "English", "")]),
    ("VOICE OF NIGERIA", "ikorodu", "250", "VON", [
        (7255, "0500-0700", "English", ""), (15120, "1800-1900", "Hausa", "")]),
    ("HCJB AUSTRALIA", "kununurra", "100", "HCJB", [
        (11750, "1100-1130", "English", ""), (15340, "1230-1300", "Hindi", ""),
        (15400, "1400-1500", "Tamil", "")]),
    ("VOICE OF INDONESIA", "cimanggis", "250", "RRI", [
        (9525, "1000-1100", "Indonesian", ""), (11785, "2000-2100", "English", "")]),
    ("R.PAKISTAN", "islamabad", "250", "PBC", [
        (11570, "0800-1100", "Urdu", ""), (15725, "1100-1115", "English", "")]),
    ("R.ETHIOPIA", "geja", "100", "ERTA", [
        (7235, "1600-1700", "Amharic", ""), (9705, "0300-0600", "Oromo", "")]),
    ("R.BELARUS", "kalodishchy", "75", "BTRC", [
        (6155, "1800-1900", "Russian", ""), (7360, "2000-2200", "German", "")]),
    ("KNLS ANCHOR POINT", "anchorpoint", "100", "KNLS", [
        (6150, "1000-1100", "Chinese", ""), (9655, "1300-1400", "Russian", ""),
        (11870, "0800-0900", "English", "")]),
    ("VOICE OF TIBET", "dushanbe", "200", "VOT", [
        (11515, "1300-1330", "Tibetan", "1 3 5 7"), (15690, "1400-1430", "Chinese", "")]),
    ("FEBC MANILA", "bocaue", "100", "FEBC", [
        (9405, "1100-1200", "Chinese", ""), (9795, "2200-2300", "Vietnamese", ""),
        (11995, "1400-1500", "Hmong", "12345  ")]),
    ("R.MARTI", "greenville", "250", "OCB", [
        (5990, "0000-0600", "Spanish", ""), (7365, "1200-1800", "Spanish", ""),
        (11930, "1800-2400", "Spanish", "")]),
    ("KBS WORLD RADIO", "woofferton", "125", "KBS", [
        (3955, "2200-2300", "English (Digital)", "")]),
    ("VATICAN RADIO", "galeria", "40", "RV", [
        (1611, "0700-1900", "Italian (digital)", "")]),
    ("Monaco Radio", "montecarlo", "1", "3AC", [
        (8728, "0930-0940", "English", ""), (13146, "1630-1640", "French", "")]),
    ("Radio Dniprovska Hvylya", "kyiv", "10", "DH", [
        (7440, "0500-0700", "Ukrainian", "12345  ")]),
    ("Bible Voice BCN", "berlin", "1", "BVB", [
        (6070, "0800-0900", "German", "      7")]),
    ("VOICE OF MONGOLIA", "khonkhor", "250", "VOM", [
        (12085, "1000-1030", "English", ""), (12015, "1530-1600", "Chinese", "")]),
    ("Radio Educadora", "pinheira", "1", "RE", [
        (4965, "2100-0300", "Portuguese", "")]),
]

HEADER = [
    "YSKE   Shortwave Broadcast Schedule   B12   (28 October 2012 - 31 March 2013)",
    "All times UTC.  Day 1 = Sunday ... 7 = Saturday.  Power in kW.",
    "",
    "kHz   Broadcaster                   Time(UTC) Days    Language               kW       "
    "Transmitter site       ITU Coordinates Identifier",
    "----- ----------------------------- --------- ------- ---------------------- -----    "
    "---------------------- --- ----------- ---------------",
]


def field(line, pos, width, text, right=False):
    assert len(text) <= width, (text, width)
    text = text.rjust(width) if right else text.ljust(width)
    return line[:pos] + text + line[pos + width:]


def schedule_line(khz, station, times, days, language, kw, site, country, coords, ident):
    line = " " * 140
    line = field(line, 0, 5, str(khz), right=True)
    line = field(line, 6, 30, station)
    line = field(line, 36, 9, times)
    line = field(line, 46, 7, days)
    line = field(line, 54, 23, language)
    line = field(line, 77, 5, kw, right=True)
    line = field(line, 86, 22, site)
    line = field(line, 109, 3, country)
    line = field(line, 113, 11, coords)
    line = field(line, 125, 15, ident)
    return line.rstrip()


def main():
    lines = list(HEADER)
    for station, site_key, kw, ident, slots in SERVICES:
        site, country, coords = SITES[site_key]
        for khz, times, language, days in slots:
            lines.append(schedule_line(khz, station, times, days or DAILY, language, kw, site,
                                       country, coords, ident))
    lines.sort(key=lambda l: (int(l[:5]) if l[:5].strip().isdigit() else -1))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    print("%s: %d lines" % (OUT, len(lines)))


if __name__ == "__main__":
    main()
