ImpBIG /i fe\local.viv frontEnglish.bin frontEnglish.bin /c
ImpBIG /i fe\local.viv frontCzech.bin frontCzech.bin /c
ImpBIG /i fe\local.viv gameEnglish.bin gameEnglish.bin /c
ImpBIG /i fe\local.viv gameCzech.bin gameCzech.bin /c
ImpBIG /r fe\local.viv

ImpBIG /e preload\fboot.viv menu.big menu.big
ImpBIG /i menu.big menu.fsh menu.fsh
ImpBIG /r menu.big
ImpBIG /i preload\fboot.viv menu.big menu.big /c
ImpBIG /r preload\fboot.viv

ImpBIG /e fe\bgapt.viv menu.big menu.big
ImpBIG /i menu.big menu.fsh menu.fsh
ImpBIG /r menu.big
ImpBIG /i fe\bgapt.viv menu.big menu.big /c
ImpBIG /r fe\bgapt.viv

ImpBIG /e fe\pnapt.viv PC_title.big PC_title.big
ImpBIG /i PC_title.big PC_title.fsh PC_title.fsh
ImpBIG /r PC_title.big
ImpBIG /i fe\pnapt.viv PC_title.big PC_title.big /c
ImpBIG /r fe\pnapt.viv

ImpBIG /i preload\fmisc.viv bootscreen.fsh bootscreen.fsh /c
ImpBIG /r preload\fmisc.viv

ImpBIG /i fe\gameapt.viv ScoreClockAptSetVar.big ScoreClockAptSetVar.big /c
ImpBIG /r fe\gameapt.viv

ImpBIG /i gamedata\misc.viv trns.fsh trns.fsh /c
ImpBIG /r gamedata\misc.viv

copy aidata.viv gamedata\

del frontEnglish.bin
del frontCzech.bin
del gameEnglish.bin
del gameCzech.bin
del aidata.viv


ImpBIG /i LOGO_LRG_ALB.big LOGO_LRG_ALB.fsh LOGO_LRG_ALB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ALB.big LOGO_LRG_ALB.big /c

ImpBIG /i LOGO_MED_ALB.big LOGO_MED_ALB.fsh LOGO_MED_ALB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ALB.big LOGO_MED_ALB.big /c

ImpBIG /i LOGO_LRG_BNG.big LOGO_LRG_BNG.fsh LOGO_LRG_BNG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BNG.big LOGO_LRG_BNG.big /c

ImpBIG /i LOGO_MED_BNG.big LOGO_MED_BNG.fsh LOGO_MED_BNG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BNG.big LOGO_MED_BNG.big /c

ImpBIG /i LOGO_LRG_BRI.big LOGO_LRG_BRI.fsh LOGO_LRG_BRI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BRI.big LOGO_LRG_BRI.big /c

ImpBIG /i LOGO_MED_BRI.big LOGO_MED_BRI.fsh LOGO_MED_BRI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BRI.big LOGO_MED_BRI.big /c

ImpBIG /i LOGO_LRG_CHW.big LOGO_LRG_CHW.fsh LOGO_LRG_CHW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CHW.big LOGO_LRG_CHW.big /c

ImpBIG /i LOGO_MED_CHW.big LOGO_MED_CHW.fsh LOGO_MED_CHW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CHW.big LOGO_MED_CHW.big /c

ImpBIG /i LOGO_LRG_GRP.big LOGO_LRG_GRP.fsh LOGO_LRG_GRP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_GRP.big LOGO_LRG_GRP.big /c

ImpBIG /i LOGO_MED_GRP.big LOGO_MED_GRP.fsh LOGO_MED_GRP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_GRP.big LOGO_MED_GRP.big /c

ImpBIG /i LOGO_LRG_HAM.big LOGO_LRG_HAM.fsh LOGO_LRG_HAM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HAM.big LOGO_LRG_HAM.big /c

ImpBIG /i LOGO_MED_HAM.big LOGO_MED_HAM.fsh LOGO_MED_HAM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HAM.big LOGO_MED_HAM.big /c

ImpBIG /i LOGO_LRG_HER.big LOGO_LRG_HER.fsh LOGO_LRG_HER.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HER.big LOGO_LRG_HER.big /c

ImpBIG /i LOGO_MED_HER.big LOGO_MED_HER.fsh LOGO_MED_HER.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HER.big LOGO_MED_HER.big /c

ImpBIG /i LOGO_LRG_HFD.big LOGO_LRG_HFD.fsh LOGO_LRG_HFD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HFD.big LOGO_LRG_HFD.big /c

ImpBIG /i LOGO_MED_HFD.big LOGO_MED_HFD.fsh LOGO_MED_HFD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HFD.big LOGO_MED_HFD.big /c

ImpBIG /i LOGO_LRG_HOU.big LOGO_LRG_HOU.fsh LOGO_LRG_HOU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HOU.big LOGO_LRG_HOU.big /c

ImpBIG /i LOGO_MED_HOU.big LOGO_MED_HOU.fsh LOGO_MED_HOU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HOU.big LOGO_MED_HOU.big /c

ImpBIG /i LOGO_LRG_IOW.big LOGO_LRG_IOW.fsh LOGO_LRG_IOW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_IOW.big LOGO_LRG_IOW.big /c

ImpBIG /i LOGO_MED_IOW.big LOGO_MED_IOW.fsh LOGO_MED_IOW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_IOW.big LOGO_MED_IOW.big /c

ImpBIG /i LOGO_LRG_LAK.big LOGO_LRG_LAK.fsh LOGO_LRG_LAK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LAK.big LOGO_LRG_LAK.big /c

ImpBIG /i LOGO_MED_LAK.big LOGO_MED_LAK.fsh LOGO_MED_LAK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LAK.big LOGO_MED_LAK.big /c

ImpBIG /i LOGO_LRG_LOW.big LOGO_LRG_LOW.fsh LOGO_LRG_LOW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LOW.big LOGO_LRG_LOW.big /c

ImpBIG /i LOGO_MED_LOW.big LOGO_MED_LOW.fsh LOGO_MED_LOW.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LOW.big LOGO_MED_LOW.big /c

ImpBIG /i LOGO_LRG_MCH.big LOGO_LRG_MCH.fsh LOGO_LRG_MCH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MCH.big LOGO_LRG_MCH.big /c

ImpBIG /i LOGO_MED_MCH.big LOGO_MED_MCH.fsh LOGO_MED_MCH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MCH.big LOGO_MED_MCH.big /c

ImpBIG /i LOGO_LRG_MIL.big LOGO_LRG_MIL.fsh LOGO_LRG_MIL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MIL.big LOGO_LRG_MIL.big /c

ImpBIG /i LOGO_MED_MIL.big LOGO_MED_MIL.fsh LOGO_MED_MIL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MIL.big LOGO_MED_MIL.big /c

ImpBIG /i LOGO_LRG_MTB.big LOGO_LRG_MTB.fsh LOGO_LRG_MTB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MTB.big LOGO_LRG_MTB.big /c

ImpBIG /i LOGO_MED_MTB.big LOGO_MED_MTB.fsh LOGO_MED_MTB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MTB.big LOGO_MED_MTB.big /c

ImpBIG /i LOGO_LRG_NFK.big LOGO_LRG_NFK.fsh LOGO_LRG_NFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NFK.big LOGO_LRG_NFK.big /c

ImpBIG /i LOGO_MED_NFK.big LOGO_MED_NFK.fsh LOGO_MED_NFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NFK.big LOGO_MED_NFK.big /c

ImpBIG /i LOGO_LRG_PEO.big LOGO_LRG_PEO.fsh LOGO_LRG_PEO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PEO.big LOGO_LRG_PEO.big /c

ImpBIG /i LOGO_MED_PEO.big LOGO_MED_PEO.fsh LOGO_MED_PEO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PEO.big LOGO_MED_PEO.big /c

ImpBIG /i LOGO_LRG_PHL.big LOGO_LRG_PHL.fsh LOGO_LRG_PHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PHL.big LOGO_LRG_PHL.big /c

ImpBIG /i LOGO_MED_PHL.big LOGO_MED_PHL.fsh LOGO_MED_PHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PHL.big LOGO_MED_PHL.big /c

ImpBIG /i LOGO_LRG_POR.big LOGO_LRG_POR.fsh LOGO_LRG_POR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_POR.big LOGO_LRG_POR.big /c

ImpBIG /i LOGO_MED_POR.big LOGO_MED_POR.fsh LOGO_MED_POR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_POR.big LOGO_MED_POR.big /c

ImpBIG /i LOGO_LRG_PRO.big LOGO_LRG_PRO.fsh LOGO_LRG_PRO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PRO.big LOGO_LRG_PRO.big /c

ImpBIG /i LOGO_MED_PRO.big LOGO_MED_PRO.fsh LOGO_MED_PRO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PRO.big LOGO_MED_PRO.big /c

ImpBIG /i LOGO_LRG_QCF.big LOGO_LRG_QCF.fsh LOGO_LRG_QCF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_QCF.big LOGO_LRG_QCF.big /c

ImpBIG /i LOGO_MED_QCF.big LOGO_MED_QCF.fsh LOGO_MED_QCF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_QCF.big LOGO_MED_QCF.big /c

ImpBIG /i LOGO_LRG_RFK.big LOGO_LRG_RFK.fsh LOGO_LRG_RFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_RFK.big LOGO_LRG_RFK.big /c

ImpBIG /i LOGO_MED_RFK.big LOGO_MED_RFK.fsh LOGO_MED_RFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_RFK.big LOGO_MED_RFK.big /c

ImpBIG /i LOGO_LRG_ROC.big LOGO_LRG_ROC.fsh LOGO_LRG_ROC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ROC.big LOGO_LRG_ROC.big /c

ImpBIG /i LOGO_MED_ROC.big LOGO_MED_ROC.fsh LOGO_MED_ROC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ROC.big LOGO_MED_ROC.big /c

ImpBIG /i LOGO_LRG_SAN.big LOGO_LRG_SAN.fsh LOGO_LRG_SAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SAN.big LOGO_LRG_SAN.big /c

ImpBIG /i LOGO_MED_SAN.big LOGO_MED_SAN.fsh LOGO_MED_SAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SAN.big LOGO_MED_SAN.big /c

ImpBIG /i LOGO_LRG_SPR.big LOGO_LRG_SPR.fsh LOGO_LRG_SPR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SPR.big LOGO_LRG_SPR.big /c

ImpBIG /i LOGO_MED_SPR.big LOGO_MED_SPR.fsh LOGO_MED_SPR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SPR.big LOGO_MED_SPR.big /c

ImpBIG /i LOGO_LRG_SYR.big LOGO_LRG_SYR.fsh LOGO_LRG_SYR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SYR.big LOGO_LRG_SYR.big /c

ImpBIG /i LOGO_MED_SYR.big LOGO_MED_SYR.fsh LOGO_MED_SYR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SYR.big LOGO_MED_SYR.big /c

ImpBIG /i LOGO_LRG_TOM.big LOGO_LRG_TOM.fsh LOGO_LRG_TOM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TOM.big LOGO_LRG_TOM.big /c

ImpBIG /i LOGO_MED_TOM.big LOGO_MED_TOM.fsh LOGO_MED_TOM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TOM.big LOGO_MED_TOM.big /c

ImpBIG /i LOGO_LRG_WBS.big LOGO_LRG_WBS.fsh LOGO_LRG_WBS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WBS.big LOGO_LRG_WBS.big /c

ImpBIG /i LOGO_MED_WBS.big LOGO_MED_WBS.fsh LOGO_MED_WBS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WBS.big LOGO_MED_WBS.big /c

ImpBIG /i LOGO_LRG_WOC.big LOGO_LRG_WOC.fsh LOGO_LRG_WOC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WOC.big LOGO_LRG_WOC.big /c

ImpBIG /i LOGO_MED_WOC.big LOGO_MED_WOC.fsh LOGO_MED_WOC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WOC.big LOGO_MED_WOC.big /c

ImpBIG /i LOGO_LRG_CUS_31.big LOGO_LRG_CUS_31.fsh LOGO_LRG_CUS_31.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_31.big LOGO_LRG_CUS_31.big /c

ImpBIG /i LOGO_MED_CUS_31.big LOGO_MED_CUS_31.fsh LOGO_MED_CUS_31.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_31.big LOGO_MED_CUS_31.big /c

ImpBIG /i LOGO_LRG_CUS_32.big LOGO_LRG_CUS_32.fsh LOGO_LRG_CUS_32.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_32.big LOGO_LRG_CUS_32.big /c

ImpBIG /i LOGO_MED_CUS_32.big LOGO_MED_CUS_32.fsh LOGO_MED_CUS_32.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_32.big LOGO_MED_CUS_32.big /c

ImpBIG /i LOGO_LRG_CUS_33.big LOGO_LRG_CUS_33.fsh LOGO_LRG_CUS_33.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_33.big LOGO_LRG_CUS_33.big /c

ImpBIG /i LOGO_MED_CUS_33.big LOGO_MED_CUS_33.fsh LOGO_MED_CUS_33.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_33.big LOGO_MED_CUS_33.big /c


ImpBIG /i LOGO_LRG_AUG.big LOGO_LRG_AUG.fsh LOGO_LRG_AUG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_AUG.big LOGO_LRG_AUG.big /c

ImpBIG /i LOGO_MED_AUG.big LOGO_MED_AUG.fsh LOGO_MED_AUG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_AUG.big LOGO_MED_AUG.big /c

ImpBIG /i LOGO_LRG_DEG.big LOGO_LRG_DEG.fsh LOGO_LRG_DEG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DEG.big LOGO_LRG_DEG.big /c

ImpBIG /i LOGO_MED_DEG.big LOGO_MED_DEG.fsh LOGO_MED_DEG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DEG.big LOGO_MED_DEG.big /c

ImpBIG /i LOGO_LRG_EBB.big LOGO_LRG_EBB.fsh LOGO_LRG_EBB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_EBB.big LOGO_LRG_EBB.big /c

ImpBIG /i LOGO_MED_EBB.big LOGO_MED_EBB.fsh LOGO_MED_EBB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_EBB.big LOGO_MED_EBB.big /c

ImpBIG /i LOGO_LRG_HAN.big LOGO_LRG_HAN.fsh LOGO_LRG_HAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HAN.big LOGO_LRG_HAN.big /c

ImpBIG /i LOGO_MED_HAN.big LOGO_MED_HAN.fsh LOGO_MED_HAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HAN.big LOGO_MED_HAN.big /c

ImpBIG /i LOGO_LRG_HHF.big LOGO_LRG_HHF.fsh LOGO_LRG_HHF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HHF.big LOGO_LRG_HHF.big /c

ImpBIG /i LOGO_MED_HHF.big LOGO_MED_HHF.fsh LOGO_MED_HHF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HHF.big LOGO_MED_HHF.big /c

ImpBIG /i LOGO_LRG_IEC.big LOGO_LRG_IEC.fsh LOGO_LRG_IEC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_IEC.big LOGO_LRG_IEC.big /c

ImpBIG /i LOGO_MED_IEC.big LOGO_MED_IEC.fsh LOGO_MED_IEC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_IEC.big LOGO_MED_IEC.big /c

ImpBIG /i LOGO_LRG_ING.big LOGO_LRG_ING.fsh LOGO_LRG_ING.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ING.big LOGO_LRG_ING.big /c

ImpBIG /i LOGO_MED_ING.big LOGO_MED_ING.fsh LOGO_MED_ING.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ING.big LOGO_MED_ING.big /c

ImpBIG /i LOGO_LRG_KEC.big LOGO_LRG_KEC.fsh LOGO_LRG_KEC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KEC.big LOGO_LRG_KEC.big /c

ImpBIG /i LOGO_MED_KEC.big LOGO_MED_KEC.fsh LOGO_MED_KEC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KEC.big LOGO_MED_KEC.big /c

ImpBIG /i LOGO_LRG_KEV.big LOGO_LRG_KEV.fsh LOGO_LRG_KEV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KEV.big LOGO_LRG_KEV.big /c

ImpBIG /i LOGO_MED_KEV.big LOGO_MED_KEV.fsh LOGO_MED_KEV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KEV.big LOGO_MED_KEV.big /c

ImpBIG /i LOGO_LRG_MAN.big LOGO_LRG_MAN.fsh LOGO_LRG_MAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MAN.big LOGO_LRG_MAN.big /c

ImpBIG /i LOGO_MED_MAN.big LOGO_MED_MAN.fsh LOGO_MED_MAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MAN.big LOGO_MED_MAN.big /c

ImpBIG /i LOGO_LRG_SIT.big LOGO_LRG_SIT.fsh LOGO_LRG_SIT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SIT.big LOGO_LRG_SIT.big /c

ImpBIG /i LOGO_MED_SIT.big LOGO_MED_SIT.fsh LOGO_MED_SIT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SIT.big LOGO_MED_SIT.big /c

ImpBIG /i LOGO_LRG_STT.big LOGO_LRG_STT.fsh LOGO_LRG_STT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_STT.big LOGO_LRG_STT.big /c

ImpBIG /i LOGO_MED_STT.big LOGO_MED_STT.fsh LOGO_MED_STT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_STT.big LOGO_MED_STT.big /c


ImpBIG /i LOGO_LRG_HCA.big LOGO_LRG_HCA.fsh LOGO_LRG_HCA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCA.big LOGO_LRG_HCA.big /c

ImpBIG /i LOGO_MED_HCA.big LOGO_MED_HCA.fsh LOGO_MED_HCA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCA.big LOGO_MED_HCA.big /c

ImpBIG /i LOGO_LRG_HCB.big LOGO_LRG_HCB.fsh LOGO_LRG_HCB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCB.big LOGO_LRG_HCB.big /c

ImpBIG /i LOGO_MED_HCB.big LOGO_MED_HCB.fsh LOGO_MED_HCB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCB.big LOGO_MED_HCB.big /c

ImpBIG /i LOGO_LRG_HCC.big LOGO_LRG_HCC.fsh LOGO_LRG_HCC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCC.big LOGO_LRG_HCC.big /c

ImpBIG /i LOGO_MED_HCC.big LOGO_MED_HCC.fsh LOGO_MED_HCC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCC.big LOGO_MED_HCC.big /c

ImpBIG /i LOGO_LRG_HCD.big LOGO_LRG_HCD.fsh LOGO_LRG_HCD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCD.big LOGO_LRG_HCD.big /c

ImpBIG /i LOGO_MED_HCD.big LOGO_MED_HCD.fsh LOGO_MED_HCD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCD.big LOGO_MED_HCD.big /c

ImpBIG /i LOGO_LRG_HCE.big LOGO_LRG_HCE.fsh LOGO_LRG_HCE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCE.big LOGO_LRG_HCE.big /c

ImpBIG /i LOGO_MED_HCE.big LOGO_MED_HCE.fsh LOGO_MED_HCE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCE.big LOGO_MED_HCE.big /c

ImpBIG /i LOGO_LRG_HCH.big LOGO_LRG_HCH.fsh LOGO_LRG_HCH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCH.big LOGO_LRG_HCH.big /c

ImpBIG /i LOGO_MED_HCH.big LOGO_MED_HCH.fsh LOGO_MED_HCH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCH.big LOGO_MED_HCH.big /c

ImpBIG /i LOGO_LRG_HCL.big LOGO_LRG_HCL.fsh LOGO_LRG_HCL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCL.big LOGO_LRG_HCL.big /c

ImpBIG /i LOGO_MED_HCL.big LOGO_MED_HCL.fsh LOGO_MED_HCL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCL.big LOGO_MED_HCL.big /c

ImpBIG /i LOGO_LRG_HCM.big LOGO_LRG_HCM.fsh LOGO_LRG_HCM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCM.big LOGO_LRG_HCM.big /c

ImpBIG /i LOGO_MED_HCM.big LOGO_MED_HCM.fsh LOGO_MED_HCM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCM.big LOGO_MED_HCM.big /c

ImpBIG /i LOGO_LRG_HCO.big LOGO_LRG_HCO.fsh LOGO_LRG_HCO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCO.big LOGO_LRG_HCO.big /c

ImpBIG /i LOGO_MED_HCO.big LOGO_MED_HCO.fsh LOGO_MED_HCO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCO.big LOGO_MED_HCO.big /c

ImpBIG /i LOGO_LRG_HCP.big LOGO_LRG_HCP.fsh LOGO_LRG_HCP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCP.big LOGO_LRG_HCP.big /c

ImpBIG /i LOGO_MED_HCP.big LOGO_MED_HCP.fsh LOGO_MED_HCP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCP.big LOGO_MED_HCP.big /c

ImpBIG /i LOGO_LRG_HCR.big LOGO_LRG_HCR.fsh LOGO_LRG_HCR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCR.big LOGO_LRG_HCR.big /c

ImpBIG /i LOGO_MED_HCR.big LOGO_MED_HCR.fsh LOGO_MED_HCR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCR.big LOGO_MED_HCR.big /c

ImpBIG /i LOGO_LRG_HCS.big LOGO_LRG_HCS.fsh LOGO_LRG_HCS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCS.big LOGO_LRG_HCS.big /c

ImpBIG /i LOGO_MED_HCS.big LOGO_MED_HCS.fsh LOGO_MED_HCS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCS.big LOGO_MED_HCS.big /c

ImpBIG /i LOGO_LRG_HCU.big LOGO_LRG_HCU.fsh LOGO_LRG_HCU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCU.big LOGO_LRG_HCU.big /c

ImpBIG /i LOGO_MED_HCU.big LOGO_MED_HCU.fsh LOGO_MED_HCU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCU.big LOGO_MED_HCU.big /c

ImpBIG /i LOGO_LRG_HCV.big LOGO_LRG_HCV.fsh LOGO_LRG_HCV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCV.big LOGO_LRG_HCV.big /c

ImpBIG /i LOGO_MED_HCV.big LOGO_MED_HCV.fsh LOGO_MED_HCV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCV.big LOGO_MED_HCV.big /c

ImpBIG /i LOGO_LRG_HCZ.big LOGO_LRG_HCZ.fsh LOGO_LRG_HCZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HCZ.big LOGO_LRG_HCZ.big /c

ImpBIG /i LOGO_MED_HCZ.big LOGO_MED_HCZ.fsh LOGO_MED_HCZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HCZ.big LOGO_MED_HCZ.big /c


ImpBIG /i LOGO_LRG_AUS.big LOGO_LRG_AUS.fsh LOGO_LRG_AUS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_AUS.big LOGO_LRG_AUS.big /c

ImpBIG /i LOGO_MED_AUS.big LOGO_MED_AUS.fsh LOGO_MED_AUS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_AUS.big LOGO_MED_AUS.big /c

ImpBIG /i LOGO_LRG_BEL.big LOGO_LRG_BEL.fsh LOGO_LRG_BEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BEL.big LOGO_LRG_BEL.big /c

ImpBIG /i LOGO_MED_BEL.big LOGO_MED_BEL.fsh LOGO_MED_BEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BEL.big LOGO_MED_BEL.big /c

ImpBIG /i LOGO_LRG_CAN.big LOGO_LRG_CAN.fsh LOGO_LRG_CAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CAN.big LOGO_LRG_CAN.big /c

ImpBIG /i LOGO_MED_CAN.big LOGO_MED_CAN.fsh LOGO_MED_CAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CAN.big LOGO_MED_CAN.big /c

ImpBIG /i LOGO_LRG_CZE.big LOGO_LRG_CZE.fsh LOGO_LRG_CZE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CZE.big LOGO_LRG_CZE.big /c

ImpBIG /i LOGO_MED_CZE.big LOGO_MED_CZE.fsh LOGO_MED_CZE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CZE.big LOGO_MED_CZE.big /c

ImpBIG /i LOGO_LRG_DEN.big LOGO_LRG_DEN.fsh LOGO_LRG_DEN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DEN.big LOGO_LRG_DEN.big /c

ImpBIG /i LOGO_MED_DEN.big LOGO_MED_DEN.fsh LOGO_MED_DEN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DEN.big LOGO_MED_DEN.big /c

ImpBIG /i LOGO_LRG_FIN.big LOGO_LRG_FIN.fsh LOGO_LRG_FIN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_FIN.big LOGO_LRG_FIN.big /c

ImpBIG /i LOGO_MED_FIN.big LOGO_MED_FIN.fsh LOGO_MED_FIN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_FIN.big LOGO_MED_FIN.big /c

ImpBIG /i LOGO_LRG_FRA.big LOGO_LRG_FRA.fsh LOGO_LRG_FRA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_FRA.big LOGO_LRG_FRA.big /c

ImpBIG /i LOGO_MED_FRA.big LOGO_MED_FRA.fsh LOGO_MED_FRA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_FRA.big LOGO_MED_FRA.big /c

ImpBIG /i LOGO_LRG_GBR.big LOGO_LRG_GBR.fsh LOGO_LRG_GBR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_GBR.big LOGO_LRG_GBR.big /c

ImpBIG /i LOGO_MED_GBR.big LOGO_MED_GBR.fsh LOGO_MED_GBR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_GBR.big LOGO_MED_GBR.big /c

ImpBIG /i LOGO_LRG_GER.big LOGO_LRG_GER.fsh LOGO_LRG_GER.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_GER.big LOGO_LRG_GER.big /c

ImpBIG /i LOGO_MED_GER.big LOGO_MED_GER.fsh LOGO_MED_GER.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_GER.big LOGO_MED_GER.big /c

ImpBIG /i LOGO_LRG_ITA.big LOGO_LRG_ITA.fsh LOGO_LRG_ITA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ITA.big LOGO_LRG_ITA.big /c

ImpBIG /i LOGO_MED_ITA.big LOGO_MED_ITA.fsh LOGO_MED_ITA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ITA.big LOGO_MED_ITA.big /c

ImpBIG /i LOGO_LRG_JPN.big LOGO_LRG_JPN.fsh LOGO_LRG_JPN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_JPN.big LOGO_LRG_JPN.big /c

ImpBIG /i LOGO_MED_JPN.big LOGO_MED_JPN.fsh LOGO_MED_JPN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_JPN.big LOGO_MED_JPN.big /c

ImpBIG /i LOGO_LRG_KAZ.big LOGO_LRG_KAZ.fsh LOGO_LRG_KAZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KAZ.big LOGO_LRG_KAZ.big /c

ImpBIG /i LOGO_MED_KAZ.big LOGO_MED_KAZ.fsh LOGO_MED_KAZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KAZ.big LOGO_MED_KAZ.big /c

ImpBIG /i LOGO_LRG_LAT.big LOGO_LRG_LAT.fsh LOGO_LRG_LAT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LAT.big LOGO_LRG_LAT.big /c

ImpBIG /i LOGO_MED_LAT.big LOGO_MED_LAT.fsh LOGO_MED_LAT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LAT.big LOGO_MED_LAT.big /c

ImpBIG /i LOGO_LRG_NOR.big LOGO_LRG_NOR.fsh LOGO_LRG_NOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NOR.big LOGO_LRG_NOR.big /c

ImpBIG /i LOGO_MED_NOR.big LOGO_MED_NOR.fsh LOGO_MED_NOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NOR.big LOGO_MED_NOR.big /c

ImpBIG /i LOGO_LRG_POL.big LOGO_LRG_POL.fsh LOGO_LRG_POL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_POL.big LOGO_LRG_POL.big /c

ImpBIG /i LOGO_MED_POL.big LOGO_MED_POL.fsh LOGO_MED_POL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_POL.big LOGO_MED_POL.big /c

ImpBIG /i LOGO_LRG_RUS.big LOGO_LRG_RUS.fsh LOGO_LRG_RUS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_RUS.big LOGO_LRG_RUS.big /c

ImpBIG /i LOGO_MED_RUS.big LOGO_MED_RUS.fsh LOGO_MED_RUS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_RUS.big LOGO_MED_RUS.big /c

ImpBIG /i LOGO_LRG_SLV.big LOGO_LRG_SLV.fsh LOGO_LRG_SLV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SLV.big LOGO_LRG_SLV.big /c

ImpBIG /i LOGO_MED_SLV.big LOGO_MED_SLV.fsh LOGO_MED_SLV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SLV.big LOGO_MED_SLV.big /c

ImpBIG /i LOGO_LRG_SWE.big LOGO_LRG_SWE.fsh LOGO_LRG_SWE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SWE.big LOGO_LRG_SWE.big /c

ImpBIG /i LOGO_MED_SWE.big LOGO_MED_SWE.fsh LOGO_MED_SWE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SWE.big LOGO_MED_SWE.big /c

ImpBIG /i LOGO_LRG_SWI.big LOGO_LRG_SWI.fsh LOGO_LRG_SWI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SWI.big LOGO_LRG_SWI.big /c

ImpBIG /i LOGO_MED_SWI.big LOGO_MED_SWI.fsh LOGO_MED_SWI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SWI.big LOGO_MED_SWI.big /c

ImpBIG /i LOGO_LRG_UKR.big LOGO_LRG_UKR.fsh LOGO_LRG_UKR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_UKR.big LOGO_LRG_UKR.big /c

ImpBIG /i LOGO_MED_UKR.big LOGO_MED_UKR.fsh LOGO_MED_UKR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_UKR.big LOGO_MED_UKR.big /c

ImpBIG /i LOGO_LRG_USA.big LOGO_LRG_USA.fsh LOGO_LRG_USA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_USA.big LOGO_LRG_USA.big /c

ImpBIG /i LOGO_MED_USA.big LOGO_MED_USA.fsh LOGO_MED_USA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_USA.big LOGO_MED_USA.big /c

ImpBIG /i LOGO_LRG_CUS_46.big LOGO_LRG_CUS_46.fsh LOGO_LRG_CUS_46.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_46.big LOGO_LRG_CUS_46.big /c

ImpBIG /i LOGO_MED_CUS_46.big LOGO_MED_CUS_46.fsh LOGO_MED_CUS_46.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_46.big LOGO_MED_CUS_46.big /c

ImpBIG /i LOGO_LRG_CUS_47.big LOGO_LRG_CUS_47.fsh LOGO_LRG_CUS_47.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_47.big LOGO_LRG_CUS_47.big /c

ImpBIG /i LOGO_MED_CUS_47.big LOGO_MED_CUS_47.fsh LOGO_MED_CUS_47.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_47.big LOGO_MED_CUS_47.big /c

ImpBIG /i LOGO_LRG_CUS_48.big LOGO_LRG_CUS_48.fsh LOGO_LRG_CUS_48.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_48.big LOGO_LRG_CUS_48.big /c

ImpBIG /i LOGO_MED_CUS_48.big LOGO_MED_CUS_48.fsh LOGO_MED_CUS_48.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_48.big LOGO_MED_CUS_48.big /c


ImpBIG /i LOGO_LRG_ABK.big LOGO_LRG_ABK.fsh LOGO_LRG_ABK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ABK.big LOGO_LRG_ABK.big /c

ImpBIG /i LOGO_MED_ABK.big LOGO_MED_ABK.fsh LOGO_MED_ABK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ABK.big LOGO_MED_ABK.big /c

ImpBIG /i LOGO_LRG_AMK.big LOGO_LRG_AMK.fsh LOGO_LRG_AMK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_AMK.big LOGO_LRG_AMK.big /c

ImpBIG /i LOGO_MED_AMK.big LOGO_MED_AMK.fsh LOGO_MED_AMK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_AMK.big LOGO_MED_AMK.big /c

ImpBIG /i LOGO_LRG_AVG.big LOGO_LRG_AVG.fsh LOGO_LRG_AVG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_AVG.big LOGO_LRG_AVG.big /c

ImpBIG /i LOGO_MED_AVG.big LOGO_MED_AVG.fsh LOGO_MED_AVG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_AVG.big LOGO_MED_AVG.big /c

ImpBIG /i LOGO_LRG_CKV.big LOGO_LRG_CKV.fsh LOGO_LRG_CKV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CKV.big LOGO_LRG_CKV.big /c

ImpBIG /i LOGO_MED_CKV.big LOGO_MED_CKV.fsh LOGO_MED_CKV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CKV.big LOGO_MED_CKV.big /c

ImpBIG /i LOGO_LRG_CSK.big LOGO_LRG_CSK.fsh LOGO_LRG_CSK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CSK.big LOGO_LRG_CSK.big /c

ImpBIG /i LOGO_MED_CSK.big LOGO_MED_CSK.fsh LOGO_MED_CSK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CSK.big LOGO_MED_CSK.big /c

ImpBIG /i LOGO_LRG_CYK.big LOGO_LRG_CYK.fsh LOGO_LRG_CYK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CYK.big LOGO_LRG_CYK.big /c

ImpBIG /i LOGO_MED_CYK.big LOGO_MED_CYK.fsh LOGO_MED_CYK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CYK.big LOGO_MED_CYK.big /c

ImpBIG /i LOGO_LRG_DYN.big LOGO_LRG_DYN.fsh LOGO_LRG_DYN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DYN.big LOGO_LRG_DYN.big /c

ImpBIG /i LOGO_MED_DYN.big LOGO_MED_DYN.fsh LOGO_MED_DYN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DYN.big LOGO_MED_DYN.big /c

ImpBIG /i LOGO_LRG_KHM.big LOGO_LRG_KHM.fsh LOGO_LRG_KHM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KHM.big LOGO_LRG_KHM.big /c

ImpBIG /i LOGO_MED_KHM.big LOGO_MED_KHM.fsh LOGO_MED_KHM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KHM.big LOGO_MED_KHM.big /c

ImpBIG /i LOGO_LRG_MAG.big LOGO_LRG_MAG.fsh LOGO_LRG_MAG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MAG.big LOGO_LRG_MAG.big /c

ImpBIG /i LOGO_MED_MAG.big LOGO_MED_MAG.fsh LOGO_MED_MAG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MAG.big LOGO_MED_MAG.big /c

ImpBIG /i LOGO_LRG_MVD.big LOGO_LRG_MVD.fsh LOGO_LRG_MVD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MVD.big LOGO_LRG_MVD.big /c

ImpBIG /i LOGO_MED_MVD.big LOGO_MED_MVD.fsh LOGO_MED_MVD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MVD.big LOGO_MED_MVD.big /c

ImpBIG /i LOGO_LRG_NIZ.big LOGO_LRG_NIZ.fsh LOGO_LRG_NIZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NIZ.big LOGO_LRG_NIZ.big /c

ImpBIG /i LOGO_MED_NIZ.big LOGO_MED_NIZ.fsh LOGO_MED_NIZ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NIZ.big LOGO_MED_NIZ.big /c

ImpBIG /i LOGO_LRG_NOV.big LOGO_LRG_NOV.fsh LOGO_LRG_NOV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NOV.big LOGO_LRG_NOV.big /c

ImpBIG /i LOGO_MED_NOV.big LOGO_MED_NOV.fsh LOGO_MED_NOV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NOV.big LOGO_MED_NOV.big /c

ImpBIG /i LOGO_LRG_NVG.big LOGO_LRG_NVG.fsh LOGO_LRG_NVG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NVG.big LOGO_LRG_NVG.big /c

ImpBIG /i LOGO_MED_NVG.big LOGO_MED_NVG.fsh LOGO_MED_NVG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NVG.big LOGO_MED_NVG.big /c

ImpBIG /i LOGO_LRG_SIB.big LOGO_LRG_SIB.fsh LOGO_LRG_SIB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SIB.big LOGO_LRG_SIB.big /c

ImpBIG /i LOGO_MED_SIB.big LOGO_MED_SIB.fsh LOGO_MED_SIB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SIB.big LOGO_MED_SIB.big /c

ImpBIG /i LOGO_LRG_SKA.big LOGO_LRG_SKA.fsh LOGO_LRG_SKA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SKA.big LOGO_LRG_SKA.big /c

ImpBIG /i LOGO_MED_SKA.big LOGO_MED_SKA.fsh LOGO_MED_SKA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SKA.big LOGO_MED_SKA.big /c

ImpBIG /i LOGO_LRG_SPK.big LOGO_LRG_SPK.fsh LOGO_LRG_SPK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SPK.big LOGO_LRG_SPK.big /c

ImpBIG /i LOGO_MED_SPK.big LOGO_MED_SPK.fsh LOGO_MED_SPK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SPK.big LOGO_MED_SPK.big /c

ImpBIG /i LOGO_LRG_SVL.big LOGO_LRG_SVL.fsh LOGO_LRG_SVL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SVL.big LOGO_LRG_SVL.big /c

ImpBIG /i LOGO_MED_SVL.big LOGO_MED_SVL.fsh LOGO_MED_SVL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SVL.big LOGO_MED_SVL.big /c

ImpBIG /i LOGO_LRG_SVT.big LOGO_LRG_SVT.fsh LOGO_LRG_SVT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SVT.big LOGO_LRG_SVT.big /c

ImpBIG /i LOGO_MED_SVT.big LOGO_MED_SVT.fsh LOGO_MED_SVT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SVT.big LOGO_MED_SVT.big /c

ImpBIG /i LOGO_LRG_TOG.big LOGO_LRG_TOG.fsh LOGO_LRG_TOG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TOG.big LOGO_LRG_TOG.big /c

ImpBIG /i LOGO_MED_TOG.big LOGO_MED_TOG.fsh LOGO_MED_TOG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TOG.big LOGO_MED_TOG.big /c

ImpBIG /i LOGO_LRG_YAR.big LOGO_LRG_YAR.fsh LOGO_LRG_YAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_YAR.big LOGO_LRG_YAR.big /c

ImpBIG /i LOGO_MED_YAR.big LOGO_MED_YAR.fsh LOGO_MED_YAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_YAR.big LOGO_MED_YAR.big /c

ImpBIG /i LOGO_LRG_MIF.big LOGO_LRG_MIF.fsh LOGO_LRG_MIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MIF.big LOGO_LRG_MIF.big /c

ImpBIG /i LOGO_MED_MIF.big LOGO_MED_MIF.fsh LOGO_MED_MIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MIF.big LOGO_MED_MIF.big /c

ImpBIG /i LOGO_LRG_CUS_04.big LOGO_LRG_CUS_04.fsh LOGO_LRG_CUS_04.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_04.big LOGO_LRG_CUS_04.big /c

ImpBIG /i LOGO_MED_CUS_04.big LOGO_MED_CUS_04.fsh LOGO_MED_CUS_04.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_04.big LOGO_MED_CUS_04.big /c

ImpBIG /i LOGO_LRG_CUS_05.big LOGO_LRG_CUS_05.fsh LOGO_LRG_CUS_05.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_05.big LOGO_LRG_CUS_05.big /c

ImpBIG /i LOGO_MED_CUS_05.big LOGO_MED_CUS_05.fsh LOGO_MED_CUS_05.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_05.big LOGO_MED_CUS_05.big /c

ImpBIG /i LOGO_LRG_NA.big LOGO_LRG_NA.fsh LOGO_LRG_NA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NA.big LOGO_LRG_NA.big /c

ImpBIG /i LOGO_MED_NA.big LOGO_MED_NA.fsh LOGO_MED_NA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NA.big LOGO_MED_NA.big /c

ImpBIG /i LOGO_LRG_WOR.big LOGO_LRG_WOR.fsh LOGO_LRG_WOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WOR.big LOGO_LRG_WOR.big /c

ImpBIG /i LOGO_MED_WOR.big LOGO_MED_WOR.fsh LOGO_MED_WOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WOR.big LOGO_MED_WOR.big /c


ImpBIG /e fe\tlogoapt.viv LOGO_CS_AHL.big LOGO_CS_AHL.big
ImpBIG /i LOGO_CS_AHL.big LOGO_CS_AHL.fsh LOGO_CS_AHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_AHL.big LOGO_CS_AHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_DEL.big LOGO_CS_DEL.big
ImpBIG /i LOGO_CS_DEL.big LOGO_CS_DEL.fsh LOGO_CS_DEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_DEL.big LOGO_CS_DEL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_ES.big LOGO_CS_ES.big
ImpBIG /i LOGO_CS_ES.big LOGO_CS_ES.fsh LOGO_CS_ES.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_ES.big LOGO_CS_ES.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_EXT.big LOGO_CS_EXT.big
ImpBIG /i LOGO_CS_EXT.big LOGO_CS_EXT.fsh LOGO_CS_EXT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_EXT.big LOGO_CS_EXT.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_NAT.big LOGO_CS_NAT.big
ImpBIG /i LOGO_CS_NAT.big LOGO_CS_NAT.fsh LOGO_CS_NAT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_NAT.big LOGO_CS_NAT.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_NHL.big LOGO_CS_NHL.big
ImpBIG /i LOGO_CS_NHL.big LOGO_CS_NHL.fsh LOGO_CS_NHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_NHL.big LOGO_CS_NHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_RSL.big LOGO_CS_RSL.big
ImpBIG /i LOGO_CS_RSL.big LOGO_CS_RSL.fsh LOGO_CS_RSL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_RSL.big LOGO_CS_RSL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_CS_SML.big LOGO_CS_SML.big
ImpBIG /i LOGO_CS_SML.big LOGO_CS_SML.fsh LOGO_CS_SML.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_CS_SML.big LOGO_CS_SML.big /c


ImpBIG /e fe\tlogoapt.viv LOGO_LRG_AHL.big LOGO_LRG_AHL.big
ImpBIG /i LOGO_LRG_AHL.big LOGO_LRG_AHL.fsh LOGO_LRG_AHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_AHL.big LOGO_LRG_AHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_AHL.big LOGO_MED_AHL.big
ImpBIG /i LOGO_MED_AHL.big LOGO_MED_AHL.fsh LOGO_MED_AHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_AHL.big LOGO_MED_AHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_ASG.big LOGO_LRG_ASG.big
ImpBIG /i LOGO_LRG_ASG.big LOGO_LRG_ASG.fsh LOGO_LRG_ASG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ASG.big LOGO_LRG_ASG.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_ASG.big LOGO_MED_ASG.big
ImpBIG /i LOGO_MED_ASG.big LOGO_MED_ASG.fsh LOGO_MED_ASG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ASG.big LOGO_MED_ASG.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_DEL.big LOGO_LRG_DEL.big
ImpBIG /i LOGO_LRG_DEL.big LOGO_LRG_DEL.fsh LOGO_LRG_DEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DEL.big LOGO_LRG_DEL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_DEL.big LOGO_MED_DEL.big
ImpBIG /i LOGO_MED_DEL.big LOGO_MED_DEL.fsh LOGO_MED_DEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DEL.big LOGO_MED_DEL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_ES.big LOGO_LRG_ES.big
ImpBIG /i LOGO_LRG_ES.big LOGO_LRG_ES.fsh LOGO_LRG_ES.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ES.big LOGO_LRG_ES.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_ES.big LOGO_MED_ES.big
ImpBIG /i LOGO_MED_ES.big LOGO_MED_ES.fsh LOGO_MED_ES.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ES.big LOGO_MED_ES.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_EXT.big LOGO_LRG_EXT.big
ImpBIG /i LOGO_LRG_EXT.big LOGO_LRG_EXT.fsh LOGO_LRG_EXT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_EXT.big LOGO_LRG_EXT.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_EXT.big LOGO_MED_EXT.big
ImpBIG /i LOGO_MED_EXT.big LOGO_MED_EXT.fsh LOGO_MED_EXT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_EXT.big LOGO_MED_EXT.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_NHL.big LOGO_LRG_NHL.big
ImpBIG /i LOGO_LRG_NHL.big LOGO_LRG_NHL.fsh LOGO_LRG_NHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NHL.big LOGO_LRG_NHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_NHL.big LOGO_MED_NHL.big
ImpBIG /i LOGO_MED_NHL.big LOGO_MED_NHL.fsh LOGO_MED_NHL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NHL.big LOGO_MED_NHL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_RSL.big LOGO_LRG_RSL.big
ImpBIG /i LOGO_LRG_RSL.big LOGO_LRG_RSL.fsh LOGO_LRG_RSL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_RSL.big LOGO_LRG_RSL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_RSL.big LOGO_MED_RSL.big
ImpBIG /i LOGO_MED_RSL.big LOGO_MED_RSL.fsh LOGO_MED_RSL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_RSL.big LOGO_MED_RSL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_SML.big LOGO_LRG_SML.big
ImpBIG /i LOGO_LRG_SML.big LOGO_LRG_SML.fsh LOGO_LRG_SML.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SML.big LOGO_LRG_SML.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_MED_SML.big LOGO_MED_SML.big
ImpBIG /i LOGO_MED_SML.big LOGO_MED_SML.fsh LOGO_MED_SML.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SML.big LOGO_MED_SML.big /c


ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP.big LOGO_LRG_WCP.big
ImpBIG /i LOGO_LRG_WCP.big LOGO_LRG_WCP.fsh LOGO_LRG_WCP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP.big LOGO_LRG_WCP.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_CZE.big LOGO_LRG_WCP_CZE.big
ImpBIG /i LOGO_LRG_WCP_CZE.big LOGO_LRG_WCP_CZE.fsh LOGO_LRG_WCP_CZE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_CZE.big LOGO_LRG_WCP_CZE.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_ENG.big LOGO_LRG_WCP_ENG.big
ImpBIG /i LOGO_LRG_WCP_ENG.big LOGO_LRG_WCP_ENG.fsh LOGO_LRG_WCP_ENG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_ENG.big LOGO_LRG_WCP_ENG.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_FIN.big LOGO_LRG_WCP_FIN.big
ImpBIG /i LOGO_LRG_WCP_FIN.big LOGO_LRG_WCP_FIN.fsh LOGO_LRG_WCP_FIN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_FIN.big LOGO_LRG_WCP_FIN.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_FRE.big LOGO_LRG_WCP_FRE.big
ImpBIG /i LOGO_LRG_WCP_FRE.big LOGO_LRG_WCP_FRE.fsh LOGO_LRG_WCP_FRE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_FRE.big LOGO_LRG_WCP_FRE.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_GER.big LOGO_LRG_WCP_GER.big
ImpBIG /i LOGO_LRG_WCP_GER.big LOGO_LRG_WCP_GER.fsh LOGO_LRG_WCP_GER.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_GER.big LOGO_LRG_WCP_GER.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_POL.big LOGO_LRG_WCP_POL.big
ImpBIG /i LOGO_LRG_WCP_POL.big LOGO_LRG_WCP_POL.fsh LOGO_LRG_WCP_POL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_POL.big LOGO_LRG_WCP_POL.big /c

ImpBIG /e fe\tlogoapt.viv LOGO_LRG_WCP_SWE.big LOGO_LRG_WCP_SWE.big
ImpBIG /i LOGO_LRG_WCP_SWE.big LOGO_LRG_WCP_SWE.fsh LOGO_LRG_WCP_SWE.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WCP_SWE.big LOGO_LRG_WCP_SWE.big /c


ImpBIG /i LOGO_LRG_ASS.big LOGO_LRG_ASS.fsh LOGO_LRG_ASS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ASS.big LOGO_LRG_ASS.big /c

ImpBIG /i LOGO_MED_ASS.big LOGO_MED_ASS.fsh LOGO_MED_ASS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ASS.big LOGO_MED_ASS.big /c

ImpBIG /i LOGO_LRG_BLU.big LOGO_LRG_BLU.fsh LOGO_LRG_BLU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BLU.big LOGO_LRG_BLU.big /c

ImpBIG /i LOGO_MED_BLU.big LOGO_MED_BLU.fsh LOGO_MED_BLU.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BLU.big LOGO_MED_BLU.big /c

ImpBIG /i LOGO_LRG_HPK.big LOGO_LRG_HPK.fsh LOGO_LRG_HPK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HPK.big LOGO_LRG_HPK.big /c

ImpBIG /i LOGO_MED_HPK.big LOGO_MED_HPK.fsh LOGO_MED_HPK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HPK.big LOGO_MED_HPK.big /c

ImpBIG /i LOGO_LRG_IFK.big LOGO_LRG_IFK.fsh LOGO_LRG_IFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_IFK.big LOGO_LRG_IFK.big /c

ImpBIG /i LOGO_MED_IFK.big LOGO_MED_IFK.fsh LOGO_MED_IFK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_IFK.big LOGO_MED_IFK.big /c

ImpBIG /i LOGO_LRG_ILV.big LOGO_LRG_ILV.fsh LOGO_LRG_ILV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ILV.big LOGO_LRG_ILV.big /c

ImpBIG /i LOGO_MED_ILV.big LOGO_MED_ILV.fsh LOGO_MED_ILV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ILV.big LOGO_MED_ILV.big /c

ImpBIG /i LOGO_LRG_JOK.big LOGO_LRG_JOK.fsh LOGO_LRG_JOK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_JOK.big LOGO_LRG_JOK.big /c

ImpBIG /i LOGO_MED_JOK.big LOGO_MED_JOK.fsh LOGO_MED_JOK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_JOK.big LOGO_MED_JOK.big /c

ImpBIG /i LOGO_LRG_JYP.big LOGO_LRG_JYP.fsh LOGO_LRG_JYP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_JYP.big LOGO_LRG_JYP.big /c

ImpBIG /i LOGO_MED_JYP.big LOGO_MED_JYP.fsh LOGO_MED_JYP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_JYP.big LOGO_MED_JYP.big /c

ImpBIG /i LOGO_LRG_KAL.big LOGO_LRG_KAL.fsh LOGO_LRG_KAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KAL.big LOGO_LRG_KAL.big /c

ImpBIG /i LOGO_MED_KAL.big LOGO_MED_KAL.fsh LOGO_MED_KAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KAL.big LOGO_MED_KAL.big /c

ImpBIG /i LOGO_LRG_KAR.big LOGO_LRG_KAR.fsh LOGO_LRG_KAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_KAR.big LOGO_LRG_KAR.big /c

ImpBIG /i LOGO_MED_KAR.big LOGO_MED_KAR.fsh LOGO_MED_KAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_KAR.big LOGO_MED_KAR.big /c

ImpBIG /i LOGO_LRG_LUK.big LOGO_LRG_LUK.fsh LOGO_LRG_LUK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LUK.big LOGO_LRG_LUK.big /c

ImpBIG /i LOGO_MED_LUK.big LOGO_MED_LUK.fsh LOGO_MED_LUK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LUK.big LOGO_MED_LUK.big /c

ImpBIG /i LOGO_LRG_PEL.big LOGO_LRG_PEL.fsh LOGO_LRG_PEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PEL.big LOGO_LRG_PEL.big /c

ImpBIG /i LOGO_MED_PEL.big LOGO_MED_PEL.fsh LOGO_MED_PEL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PEL.big LOGO_MED_PEL.big /c

ImpBIG /i LOGO_LRG_SAI.big LOGO_LRG_SAI.fsh LOGO_LRG_SAI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SAI.big LOGO_LRG_SAI.big /c

ImpBIG /i LOGO_MED_SAI.big LOGO_MED_SAI.fsh LOGO_MED_SAI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SAI.big LOGO_MED_SAI.big /c

ImpBIG /i LOGO_LRG_TAP.big LOGO_LRG_TAP.fsh LOGO_LRG_TAP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TAP.big LOGO_LRG_TAP.big /c

ImpBIG /i LOGO_MED_TAP.big LOGO_MED_TAP.fsh LOGO_MED_TAP.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TAP.big LOGO_MED_TAP.big /c

ImpBIG /i LOGO_LRG_TPS.big LOGO_LRG_TPS.fsh LOGO_LRG_TPS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TPS.big LOGO_LRG_TPS.big /c

ImpBIG /i LOGO_MED_TPS.big LOGO_MED_TPS.fsh LOGO_MED_TPS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TPS.big LOGO_MED_TPS.big /c

ImpBIG /i LOGO_LRG_WOF.big LOGO_LRG_WOF.fsh LOGO_LRG_WOF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WOF.big LOGO_LRG_WOF.big /c

ImpBIG /i LOGO_MED_WOF.big LOGO_MED_WOF.fsh LOGO_MED_WOF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WOF.big LOGO_MED_WOF.big /c


ImpBIG /i LOGO_LRG_ANA.big LOGO_LRG_ANA.fsh LOGO_LRG_ANA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ANA.big LOGO_LRG_ANA.big /c

ImpBIG /i LOGO_MED_ANA.big LOGO_MED_ANA.fsh LOGO_MED_ANA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ANA.big LOGO_MED_ANA.big /c

ImpBIG /i LOGO_LRG_ATL.big LOGO_LRG_ATL.fsh LOGO_LRG_ATL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ATL.big LOGO_LRG_ATL.big /c

ImpBIG /i LOGO_MED_ATL.big LOGO_MED_ATL.fsh LOGO_MED_ATL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ATL.big LOGO_MED_ATL.big /c

ImpBIG /i LOGO_LRG_BOS.big LOGO_LRG_BOS.fsh LOGO_LRG_BOS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BOS.big LOGO_LRG_BOS.big /c

ImpBIG /i LOGO_MED_BOS.big LOGO_MED_BOS.fsh LOGO_MED_BOS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BOS.big LOGO_MED_BOS.big /c

ImpBIG /i LOGO_LRG_BUF.big LOGO_LRG_BUF.fsh LOGO_LRG_BUF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BUF.big LOGO_LRG_BUF.big /c

ImpBIG /i LOGO_MED_BUF.big LOGO_MED_BUF.fsh LOGO_MED_BUF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BUF.big LOGO_MED_BUF.big /c

ImpBIG /i LOGO_LRG_CAL.big LOGO_LRG_CAL.fsh LOGO_LRG_CAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CAL.big LOGO_LRG_CAL.big /c

ImpBIG /i LOGO_MED_CAL.big LOGO_MED_CAL.fsh LOGO_MED_CAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CAL.big LOGO_MED_CAL.big /c

ImpBIG /i LOGO_LRG_CAR.big LOGO_LRG_CAR.fsh LOGO_LRG_CAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CAR.big LOGO_LRG_CAR.big /c

ImpBIG /i LOGO_MED_CAR.big LOGO_MED_CAR.fsh LOGO_MED_CAR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CAR.big LOGO_MED_CAR.big /c

ImpBIG /i LOGO_LRG_CHI.big LOGO_LRG_CHI.fsh LOGO_LRG_CHI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CHI.big LOGO_LRG_CHI.big /c

ImpBIG /i LOGO_MED_CHI.big LOGO_MED_CHI.fsh LOGO_MED_CHI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CHI.big LOGO_MED_CHI.big /c

ImpBIG /i LOGO_LRG_CMB.big LOGO_LRG_CMB.fsh LOGO_LRG_CMB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CMB.big LOGO_LRG_CMB.big /c

ImpBIG /i LOGO_MED_CMB.big LOGO_MED_CMB.fsh LOGO_MED_CMB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CMB.big LOGO_MED_CMB.big /c

ImpBIG /i LOGO_LRG_COL.big LOGO_LRG_COL.fsh LOGO_LRG_COL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_COL.big LOGO_LRG_COL.big /c

ImpBIG /i LOGO_MED_COL.big LOGO_MED_COL.fsh LOGO_MED_COL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_COL.big LOGO_MED_COL.big /c

ImpBIG /i LOGO_LRG_DAL.big LOGO_LRG_DAL.fsh LOGO_LRG_DAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DAL.big LOGO_LRG_DAL.big /c

ImpBIG /i LOGO_MED_DAL.big LOGO_MED_DAL.fsh LOGO_MED_DAL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DAL.big LOGO_MED_DAL.big /c

ImpBIG /i LOGO_LRG_DET.big LOGO_LRG_DET.fsh LOGO_LRG_DET.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DET.big LOGO_LRG_DET.big /c

ImpBIG /i LOGO_MED_DET.big LOGO_MED_DET.fsh LOGO_MED_DET.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DET.big LOGO_MED_DET.big /c

ImpBIG /i LOGO_LRG_EDM.big LOGO_LRG_EDM.fsh LOGO_LRG_EDM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_EDM.big LOGO_LRG_EDM.big /c

ImpBIG /i LOGO_MED_EDM.big LOGO_MED_EDM.fsh LOGO_MED_EDM.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_EDM.big LOGO_MED_EDM.big /c

ImpBIG /i LOGO_LRG_FLA.big LOGO_LRG_FLA.fsh LOGO_LRG_FLA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_FLA.big LOGO_LRG_FLA.big /c

ImpBIG /i LOGO_MED_FLA.big LOGO_MED_FLA.fsh LOGO_MED_FLA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_FLA.big LOGO_MED_FLA.big /c

ImpBIG /i LOGO_LRG_LA.big LOGO_LRG_LA.fsh LOGO_LRG_LA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LA.big LOGO_LRG_LA.big /c

ImpBIG /i LOGO_MED_LA.big LOGO_MED_LA.fsh LOGO_MED_LA.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LA.big LOGO_MED_LA.big /c

ImpBIG /i LOGO_LRG_MIN.big LOGO_LRG_MIN.fsh LOGO_LRG_MIN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MIN.big LOGO_LRG_MIN.big /c

ImpBIG /i LOGO_MED_MIN.big LOGO_MED_MIN.fsh LOGO_MED_MIN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MIN.big LOGO_MED_MIN.big /c

ImpBIG /i LOGO_LRG_MTL.big LOGO_LRG_MTL.fsh LOGO_LRG_MTL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MTL.big LOGO_LRG_MTL.big /c

ImpBIG /i LOGO_MED_MTL.big LOGO_MED_MTL.fsh LOGO_MED_MTL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MTL.big LOGO_MED_MTL.big /c

ImpBIG /i LOGO_LRG_NAS.big LOGO_LRG_NAS.fsh LOGO_LRG_NAS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NAS.big LOGO_LRG_NAS.big /c

ImpBIG /i LOGO_MED_NAS.big LOGO_MED_NAS.fsh LOGO_MED_NAS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NAS.big LOGO_MED_NAS.big /c

ImpBIG /i LOGO_LRG_NJD.big LOGO_LRG_NJD.fsh LOGO_LRG_NJD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NJD.big LOGO_LRG_NJD.big /c

ImpBIG /i LOGO_MED_NJD.big LOGO_MED_NJD.fsh LOGO_MED_NJD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NJD.big LOGO_MED_NJD.big /c

ImpBIG /i LOGO_LRG_NYI.big LOGO_LRG_NYI.fsh LOGO_LRG_NYI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NYI.big LOGO_LRG_NYI.big /c

ImpBIG /i LOGO_MED_NYI.big LOGO_MED_NYI.fsh LOGO_MED_NYI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NYI.big LOGO_MED_NYI.big /c

ImpBIG /i LOGO_LRG_NYR.big LOGO_LRG_NYR.fsh LOGO_LRG_NYR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_NYR.big LOGO_LRG_NYR.big /c

ImpBIG /i LOGO_MED_NYR.big LOGO_MED_NYR.fsh LOGO_MED_NYR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_NYR.big LOGO_MED_NYR.big /c

ImpBIG /i LOGO_LRG_OTT.big LOGO_LRG_OTT.fsh LOGO_LRG_OTT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_OTT.big LOGO_LRG_OTT.big /c

ImpBIG /i LOGO_MED_OTT.big LOGO_MED_OTT.fsh LOGO_MED_OTT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_OTT.big LOGO_MED_OTT.big /c

ImpBIG /i LOGO_LRG_PHI.big LOGO_LRG_PHI.fsh LOGO_LRG_PHI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PHI.big LOGO_LRG_PHI.big /c

ImpBIG /i LOGO_MED_PHI.big LOGO_MED_PHI.fsh LOGO_MED_PHI.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PHI.big LOGO_MED_PHI.big /c

ImpBIG /i LOGO_LRG_PHO.big LOGO_LRG_PHO.fsh LOGO_LRG_PHO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PHO.big LOGO_LRG_PHO.big /c

ImpBIG /i LOGO_MED_PHO.big LOGO_MED_PHO.fsh LOGO_MED_PHO.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PHO.big LOGO_MED_PHO.big /c

ImpBIG /i LOGO_LRG_PIT.big LOGO_LRG_PIT.fsh LOGO_LRG_PIT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_PIT.big LOGO_LRG_PIT.big /c

ImpBIG /i LOGO_MED_PIT.big LOGO_MED_PIT.fsh LOGO_MED_PIT.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_PIT.big LOGO_MED_PIT.big /c

ImpBIG /i LOGO_LRG_SJ.big LOGO_LRG_SJ.fsh LOGO_LRG_SJ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SJ.big LOGO_LRG_SJ.big /c

ImpBIG /i LOGO_MED_SJ.big LOGO_MED_SJ.fsh LOGO_MED_SJ.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SJ.big LOGO_MED_SJ.big /c

ImpBIG /i LOGO_LRG_STL.big LOGO_LRG_STL.fsh LOGO_LRG_STL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_STL.big LOGO_LRG_STL.big /c

ImpBIG /i LOGO_MED_STL.big LOGO_MED_STL.fsh LOGO_MED_STL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_STL.big LOGO_MED_STL.big /c

ImpBIG /i LOGO_LRG_TB.big LOGO_LRG_TB.fsh LOGO_LRG_TB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TB.big LOGO_LRG_TB.big /c

ImpBIG /i LOGO_MED_TB.big LOGO_MED_TB.fsh LOGO_MED_TB.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TB.big LOGO_MED_TB.big /c

ImpBIG /i LOGO_LRG_TOR.big LOGO_LRG_TOR.fsh LOGO_LRG_TOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TOR.big LOGO_LRG_TOR.big /c

ImpBIG /i LOGO_MED_TOR.big LOGO_MED_TOR.fsh LOGO_MED_TOR.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TOR.big LOGO_MED_TOR.big /c

ImpBIG /i LOGO_LRG_VAN.big LOGO_LRG_VAN.fsh LOGO_LRG_VAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_VAN.big LOGO_LRG_VAN.big /c

ImpBIG /i LOGO_MED_VAN.big LOGO_MED_VAN.fsh LOGO_MED_VAN.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_VAN.big LOGO_MED_VAN.big /c

ImpBIG /i LOGO_LRG_WSH.big LOGO_LRG_WSH.fsh LOGO_LRG_WSH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WSH.big LOGO_LRG_WSH.big /c

ImpBIG /i LOGO_MED_WSH.big LOGO_MED_WSH.fsh LOGO_MED_WSH.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WSH.big LOGO_MED_WSH.big /c

ImpBIG /i LOGO_LRG_CUS_29.big LOGO_LRG_CUS_29.fsh LOGO_LRG_CUS_29.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_29.big LOGO_LRG_CUS_29.big /c

ImpBIG /i LOGO_MED_CUS_29.big LOGO_MED_CUS_29.fsh LOGO_MED_CUS_29.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_29.big LOGO_MED_CUS_29.big /c

ImpBIG /i LOGO_LRG_CUS_30.big LOGO_LRG_CUS_30.fsh LOGO_LRG_CUS_30.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_30.big LOGO_LRG_CUS_30.big /c

ImpBIG /i LOGO_MED_CUS_30.big LOGO_MED_CUS_30.fsh LOGO_MED_CUS_30.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_30.big LOGO_MED_CUS_30.big /c

ImpBIG /i LOGO_LRG_EAS.big LOGO_LRG_EAS.fsh LOGO_LRG_EAS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_EAS.big LOGO_LRG_EAS.big /c

ImpBIG /i LOGO_MED_EAS.big LOGO_MED_EAS.fsh LOGO_MED_EAS.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_EAS.big LOGO_MED_EAS.big /c

ImpBIG /i LOGO_LRG_WES.big LOGO_LRG_WES.fsh LOGO_LRG_WES.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_WES.big LOGO_LRG_WES.big /c

ImpBIG /i LOGO_MED_WES.big LOGO_MED_WES.fsh LOGO_MED_WES.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_WES.big LOGO_MED_WES.big /c

ImpBIG /i LOGO_LRG_MON.big LOGO_LRG_MON.fsh LOGO_LRG_MON.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MON.big LOGO_LRG_MON.big /c

ImpBIG /i LOGO_MED_MON.big LOGO_MED_MON.fsh LOGO_MED_MON.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MON.big LOGO_MED_MON.big /c


ImpBIG /i LOGO_LRG_BIF.big LOGO_LRG_BIF.fsh LOGO_LRG_BIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_BIF.big LOGO_LRG_BIF.big /c

ImpBIG /i LOGO_MED_BIF.big LOGO_MED_BIF.fsh LOGO_MED_BIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_BIF.big LOGO_MED_BIF.big /c

ImpBIG /i LOGO_LRG_DIF.big LOGO_LRG_DIF.fsh LOGO_LRG_DIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_DIF.big LOGO_LRG_DIF.big /c

ImpBIG /i LOGO_MED_DIF.big LOGO_MED_DIF.fsh LOGO_MED_DIF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_DIF.big LOGO_MED_DIF.big /c

ImpBIG /i LOGO_LRG_FBK.big LOGO_LRG_FBK.fsh LOGO_LRG_FBK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_FBK.big LOGO_LRG_FBK.big /c

ImpBIG /i LOGO_MED_FBK.big LOGO_MED_FBK.fsh LOGO_MED_FBK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_FBK.big LOGO_MED_FBK.big /c

ImpBIG /i LOGO_LRG_HV.big LOGO_LRG_HV.fsh LOGO_LRG_HV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_HV.big LOGO_LRG_HV.big /c

ImpBIG /i LOGO_MED_HV.big LOGO_MED_HV.fsh LOGO_MED_HV.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_HV.big LOGO_MED_HV.big /c

ImpBIG /i LOGO_LRG_LHC.big LOGO_LRG_LHC.fsh LOGO_LRG_LHC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LHC.big LOGO_LRG_LHC.big /c

ImpBIG /i LOGO_MED_LHC.big LOGO_MED_LHC.fsh LOGO_MED_LHC.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LHC.big LOGO_MED_LHC.big /c

ImpBIG /i LOGO_LRG_LHF.big LOGO_LRG_LHF.fsh LOGO_LRG_LHF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_LHF.big LOGO_LRG_LHF.big /c

ImpBIG /i LOGO_MED_LHF.big LOGO_MED_LHF.fsh LOGO_MED_LHF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_LHF.big LOGO_MED_LHF.big /c

ImpBIG /i LOGO_LRG_MOD.big LOGO_LRG_MOD.fsh LOGO_LRG_MOD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_MOD.big LOGO_LRG_MOD.big /c

ImpBIG /i LOGO_MED_MOD.big LOGO_MED_MOD.fsh LOGO_MED_MOD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_MOD.big LOGO_MED_MOD.big /c

ImpBIG /i LOGO_LRG_ROG.big LOGO_LRG_ROG.fsh LOGO_LRG_ROG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_ROG.big LOGO_LRG_ROG.big /c

ImpBIG /i LOGO_MED_ROG.big LOGO_MED_ROG.fsh LOGO_MED_ROG.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_ROG.big LOGO_MED_ROG.big /c

ImpBIG /i LOGO_LRG_SKF.big LOGO_LRG_SKF.fsh LOGO_LRG_SKF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SKF.big LOGO_LRG_SKF.big /c

ImpBIG /i LOGO_MED_SKF.big LOGO_MED_SKF.fsh LOGO_MED_SKF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SKF.big LOGO_MED_SKF.big /c

ImpBIG /i LOGO_LRG_SSK.big LOGO_LRG_SSK.fsh LOGO_LRG_SSK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_SSK.big LOGO_LRG_SSK.big /c

ImpBIG /i LOGO_MED_SSK.big LOGO_MED_SSK.fsh LOGO_MED_SSK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_SSK.big LOGO_MED_SSK.big /c

ImpBIG /i LOGO_LRG_TIK.big LOGO_LRG_TIK.fsh LOGO_LRG_TIK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_TIK.big LOGO_LRG_TIK.big /c

ImpBIG /i LOGO_MED_TIK.big LOGO_MED_TIK.fsh LOGO_MED_TIK.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_TIK.big LOGO_MED_TIK.big /c

ImpBIG /i LOGO_LRG_VF.big LOGO_LRG_VF.fsh LOGO_LRG_VF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_VF.big LOGO_LRG_VF.big /c

ImpBIG /i LOGO_MED_VF.big LOGO_MED_VF.fsh LOGO_MED_VF.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_VF.big LOGO_MED_VF.big /c

ImpBIG /i LOGO_LRG_EVD.big LOGO_LRG_EVD.fsh LOGO_LRG_EVD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_EVD.big LOGO_LRG_EVD.big /c

ImpBIG /i LOGO_MED_EVD.big LOGO_MED_EVD.fsh LOGO_MED_EVD.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_EVD.big LOGO_MED_EVD.big /c

ImpBIG /i LOGO_LRG_FRL.big LOGO_LRG_FRL.fsh LOGO_LRG_FRL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_FRL.big LOGO_LRG_FRL.big /c

ImpBIG /i LOGO_MED_FRL.big LOGO_MED_FRL.fsh LOGO_MED_FRL.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_FRL.big LOGO_MED_FRL.big /c


ImpBIG /i LOGO_LRG_CUS_10.big LOGO_LRG_CUS_10.fsh LOGO_LRG_CUS_10.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_10.big LOGO_LRG_CUS_10.big /c

ImpBIG /i LOGO_MED_CUS_10.big LOGO_MED_CUS_10.fsh LOGO_MED_CUS_10.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_10.big LOGO_MED_CUS_10.big /c

ImpBIG /i LOGO_LRG_CUS_11.big LOGO_LRG_CUS_11.fsh LOGO_LRG_CUS_11.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_11.big LOGO_LRG_CUS_11.big /c

ImpBIG /i LOGO_MED_CUS_11.big LOGO_MED_CUS_11.fsh LOGO_MED_CUS_11.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_11.big LOGO_MED_CUS_11.big /c

ImpBIG /i LOGO_LRG_CUS_12.big LOGO_LRG_CUS_12.fsh LOGO_LRG_CUS_12.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_12.big LOGO_LRG_CUS_12.big /c

ImpBIG /i LOGO_MED_CUS_12.big LOGO_MED_CUS_12.fsh LOGO_MED_CUS_12.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_12.big LOGO_MED_CUS_12.big /c

ImpBIG /i LOGO_LRG_CUS_13.big LOGO_LRG_CUS_13.fsh LOGO_LRG_CUS_13.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_13.big LOGO_LRG_CUS_13.big /c

ImpBIG /i LOGO_MED_CUS_13.big LOGO_MED_CUS_13.fsh LOGO_MED_CUS_13.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_13.big LOGO_MED_CUS_13.big /c

ImpBIG /i LOGO_LRG_CUS_14.big LOGO_LRG_CUS_14.fsh LOGO_LRG_CUS_14.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_14.big LOGO_LRG_CUS_14.big /c

ImpBIG /i LOGO_MED_CUS_14.big LOGO_MED_CUS_14.fsh LOGO_MED_CUS_14.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_14.big LOGO_MED_CUS_14.big /c

ImpBIG /i LOGO_LRG_CUS_15.big LOGO_LRG_CUS_15.fsh LOGO_LRG_CUS_15.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_15.big LOGO_LRG_CUS_15.big /c

ImpBIG /i LOGO_MED_CUS_15.big LOGO_MED_CUS_15.fsh LOGO_MED_CUS_15.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_15.big LOGO_MED_CUS_15.big /c

ImpBIG /i LOGO_LRG_CUS_16.big LOGO_LRG_CUS_16.fsh LOGO_LRG_CUS_16.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_16.big LOGO_LRG_CUS_16.big /c

ImpBIG /i LOGO_MED_CUS_16.big LOGO_MED_CUS_16.fsh LOGO_MED_CUS_16.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_16.big LOGO_MED_CUS_16.big /c

ImpBIG /i LOGO_LRG_CUS_17.big LOGO_LRG_CUS_17.fsh LOGO_LRG_CUS_17.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_LRG_CUS_17.big LOGO_LRG_CUS_17.big /c

ImpBIG /i LOGO_MED_CUS_17.big LOGO_MED_CUS_17.fsh LOGO_MED_CUS_17.fsh
ImpBIG /i fe\tlogoapt.viv LOGO_MED_CUS_17.big LOGO_MED_CUS_17.big /c


ImpBIG /r fe\tlogoapt.viv

echo.
del LOGO_*.big
del LOGO_*.fsh
del menu.big PC_title.big ScoreClockAptSetVar.big
del menu.fsh PC_title.fsh bootscreen.fsh trns.fsh

genbhnhl gamedata\players.viv

genbhnhl gamedata\faces.viv

genbhnhl gamedata\IceTxtrs.big

genbhnhl gamedata\goalies.viv

genbhnhl gamedata\jerseys.viv

genbhnhl gamedata\fans.viv

genbhnhl gamedata\nis.viv

genbhnhl fe\tlogoapt.viv

genbhnhl fe\imageapt.viv

genbhnhl fe\portapt.viv

genbhnhl fe\gameapt.viv

genbhnhl fe\cafeapt.viv

genbhnhl fe\comapt.viv

genbhnhl fe\jerapt.viv

genbhnhl fe\pnapt.viv

genbhnhl fe\seasapt.viv

genbhnhl fe\local.viv

genbhnhl fe\loadscr.viv

genbhnhl fe\cz.viv

genbhnhl fe\czj.viv

genbhnhl db\db.viv

ImpBIG /i preload\faudio.viv audpbpe.idx audio/speech/audpbpe.idx /c

ImpBIG /i preload\gaudio.viv audpbpe.idx audio/speech/audpbpe.idx /c

ImpBIG /i preload\gaudiofa.viv audpbpe.idx audio/speech/audpbpe.idx /c

ImpBIG /i preload\faudio.viv audrinke.idx audio/speech/audrinke.idx /c

ImpBIG /i preload\gaudio.viv audrinke.idx audio/speech/audrinke.idx /c

ImpBIG /i preload\gaudiofa.viv audrinke.idx audio/speech/audrinke.idx /c

ImpBIG /i preload\czone.viv jerseys.bh gamedata\jerseys.bh /c

ImpBIG /i preload\czone.viv goalies.bh gamedata\goalies.bh

ImpBIG /i preload\czone.viv players.bh gamedata\players.bh /c

ImpBIG /i preload\czone.viv faces.bh gamedata\faces.bh /c

ImpBIG /i preload\czone.viv cz.bh fe\cz.bh /c

ImpBIG /i preload\czone.viv czj.bh fe\czj.bh

ImpBIG /i preload\gmisc.viv players.bh gamedata\players.bh /c

ImpBIG /i preload\gmisc.viv faces.bh gamedata\faces.bh /c

ImpBIG /i preload\gmisc.viv fans.bh gamedata\fans.bh /c

ImpBIG /i preload\gmisc.viv IceTxtrs.bh gamedata\IceTxtrs.bh /c

ImpBIG /i preload\gmisc.viv goalies.bh gamedata\goalies.bh /c

ImpBIG /i preload\gmisc.viv jerseys.bh gamedata\jerseys.bh /c

ImpBIG /i preload\gmisc.viv nis.bh gamedata\nis.bh /c

ImpBIG /i preload\gmisc.viv tlogoapt.bh fe\tlogoapt.bh /c

ImpBIG /i preload\gmisc.viv imageapt.bh fe\imageapt.bh /c

ImpBIG /i preload\gmisc.viv portapt.bh fe\portapt.bh /c

ImpBIG /i preload\gmisc.viv gameapt.bh fe\gameapt.bh /c

ImpBIG /i preload\gmisc.viv cafeapt.bh fe\cafeapt.bh /c

ImpBIG /i preload\fapt.viv imageapt.bh fe\imageapt.bh /c

ImpBIG /i preload\fapt.viv tlogoapt.bh fe\tlogoapt.bh /c

ImpBIG /i preload\fapt.viv portapt.bh fe\portapt.bh /c

ImpBIG /i preload\fapt.viv cafeapt.bh fe\cafeapt.bh /c

ImpBIG /i preload\fapt.viv comapt.bh fe\comapt.bh /c

ImpBIG /i preload\fapt.viv jerapt.bh fe\jerapt.bh /c

ImpBIG /i preload\fapt.viv pnapt.bh fe\pnapt.bh /c

ImpBIG /i preload\fapt.viv seasapt.bh fe\seasapt.bh /c

ImpBIG /i preload\fapt.viv db.bh db\db.bh /c

ImpBIG /i preload\fmisc.viv local.bh fe\local.bh /c

ImpBIG /i preload\gloadscr.viv loadscr.bh fe\loadscr.bh /c

ImpBIG /i preload\gaudio.viv streams.dat audio/streams/streams.dat /c

ImpBIG /i preload\gaudio.viv sfx.abk audio/sfx/RAM/sfx.abk /c

ImpBIG /i preload\faudio.viv streams.dat audio/streams/streams.dat /c

ImpBIG /i preload\gaudiofa.viv streams.dat audio/streams/streams.dat /c

ImpBIG /r preload\czone.viv

ImpBIG /r preload\gmisc.viv

ImpBIG /r preload\fapt.viv

ImpBIG /r preload\fmisc.viv

ImpBIG /r preload\gloadscr.viv

ImpBIG /r preload\faudio.viv

ImpBIG /r preload\gaudio.viv

ImpBIG /r preload\gaudiofa.viv

@echo off
echo.
echo https://example.org/tarvo-addons
echo.
pause
del .Install_Menu.bat