ImpBIG /i fe\local.viv frontEnglish.bin frontEnglish.bin /c
ImpBIG /r fe\local.viv

ImpBIG /e preload\fboot.viv menu.big menu.big
ImpBIG /i menu.big menu.fsh menu.fsh
ImpBIG /r menu.big
ImpBIG /i preload\fboot.viv menu.big menu.big /c
ImpBIG /r preload\fboot.viv

copy aidata.viv gamedata\

del frontEnglish.bin
del aidata.viv
del menu.big
del menu.fsh
del .Install_Menu.bat