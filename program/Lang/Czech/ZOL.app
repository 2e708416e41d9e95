; The Czech language library. Its tables lie beside this file, in UTF-8.

[Library]
StringTable=strings.tsv
MenuTable=menus.tsv
LanguageTable=languages.tsv

; What to say when a table fails to load.
[Errors]
MenuTable=Tabulku textů nabídek se nepodařilo přečíst.
StringTable=Tabulku textů se nepodařilo přečíst.
