; The English language library. Its tables lie beside this file, in UTF-8.

[Library]
Locale=en
StringTable=strings.tsv
MenuTable=menus.tsv
CaptionTable=captions.tsv
LanguageTable=languages.tsv

; What to say when a table fails to load.
[Errors]
CaptionTable=The table of captions could not be read.
MenuTable=The table of menu texts could not be read.
StringTable=The table of texts could not be read.
