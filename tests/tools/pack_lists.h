#pragma once
// The menu pack's code lists, as the add-on maker gives them: the names the archive
// and the script must agree on.
#include <sstream>
#include <string>
#include <vector>

namespace tools_test {

// Team codes with custom slots ("CUS_nn"), group by group, in the script's order.
inline const std::vector<std::string> kTeamGroups = {
    "ALB BNG BRI CHW GRP HAM HER HFD HOU IOW LAK LOW MCH MIL MTB NFK PEO PHL POR PRO "
    "QCF RFK ROC SAN SPR SYR TOM WBS WOC CUS_31 CUS_32 CUS_33",
    "AUG DEG EBB HAN HHF IEC ING KEC KEV MAN SIT STT",
    "HCA HCB HCC HCD HCE HCH HCL HCM HCO HCP HCR HCS HCU HCV HCZ",
    "AUS BEL CAN CZE DEN FIN FRA GBR GER ITA JPN KAZ LAT NOR POL RUS SLV SWE SWI UKR USA "
    "CUS_46 CUS_47 CUS_48",
    "ABK AMK AVG CKV CSK CYK DYN KHM MAG MVD NIZ NOV NVG SIB SKA SPK SVL SVT TOG YAR MIF "
    "CUS_04 CUS_05 NA WOR",
    "ASS BLU HPK IFK ILV JOK JYP KAL KAR LUK PEL SAI TAP TPS WOF",
    "ANA ATL BOS BUF CAL CAR CHI CMB COL DAL DET EDM FLA LA MIN MTL NAS NJD NYI NYR OTT PHI "
    "PHO PIT SJ STL TB TOR VAN WSH CUS_29 CUS_30 EAS WES MON",
    "BIF DIF FBK HV LHC LHF MOD ROG SKF SSK TIK VF EVD FRL",
    "CUS_10 CUS_11 CUS_12 CUS_13 CUS_14 CUS_15 CUS_16 CUS_17",
};
inline const char* const kLeaguesLargeMedium = "AHL ASG DEL ES EXT NHL RSL SML";
inline const char* const kLeaguesSmall = "AHL DEL ES EXT NAT NHL RSL SML";
inline const char* const kNations = "CZE ENG FIN FRE GER POL SWE";

inline std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace tools_test
