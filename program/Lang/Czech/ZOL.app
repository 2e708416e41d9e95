; The Czech language library. Its tables lie beside this file, in UTF-8.

[Library]
Locale=cs
StringTable=strings.tsv
MenuTable=menus.tsv
CaptionTable=captions.tsv
LanguageTable=languages.tsv

; What to say when a table fails to load.
[Errors]
CaptionTable=Tabulku popisků se nepodařilo načíst.
MenuTable=Tabulku textů nabídek se nepodařilo přečíst.
StringTable=Tabulku textů se nepodařilo přečíst.
