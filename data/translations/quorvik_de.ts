<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Quorvik</name>
    <message>
        <source>The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!</source>
        <translation>Die Endung „QVK“ ist nicht erlaubt, da Quorvik sie für temporäre Dateien verwendet!</translation>
    </message>
    <message>
        <source>Unable to connect to Wolfenstein! Check the following:
-The files MUST NOT be write-protected (CD-ROM ???)
-Don't put more than one version in a directory
-In a network, make sure you have access rights
-Some file(s) are missing</source>
        <translation>Verbindung zu Wolfenstein nicht möglich! Bitte prüfen:
-Die Dateien dürfen NICHT schreibgeschützt sein (CD-ROM ???)
-Nicht mehr als eine Version in einem Ordner
-Im Netzwerk: Zugriffsrechte vorhanden?
-Eine oder mehrere Dateien fehlen</translation>
    </message>
    <message>
        <source>Fatal Error - terminating QUORVIK</source>
        <translation>Schwerer Fehler – QUORVIK wird beendet</translation>
    </message>
    <message>
        <source>Save failed - QUORVIK</source>
        <translation>Speichern fehlgeschlagen – QUORVIK</translation>
    </message>
    <message>
        <source>The extension 'BAK' is not allowed, since Quorvik uses this extension for backup files!</source>
        <translation>Die Endung „BAK“ ist nicht erlaubt, da Quorvik sie für Sicherungskopien verwendet!</translation>
    </message>
    <message>
        <source>Nothing has changed. But your game files will be renamed!</source>
        <translation>Nichts wurde geändert. Ihre Spieldateien werden aber umbenannt!</translation>
    </message>
    <message>
        <source>Quorvik will now disconnect from the directory.

Remember to select 'user-defined' game type with the __CORRECT__ number
of levels when you reconnect to this folder again!</source>
        <translation>Quorvik trennt jetzt die Verbindung zu diesem Ordner.

Wählen Sie beim nächsten Verbinden mit diesem Ordner den Spieltyp „Benutzerdefiniert“
mit der __RICHTIGEN__ Anzahl Level!</translation>
    </message>
    <message>
        <source>Unable to import file (unsupported format?)

NOTE: The files __MUST__ be 8-bit unsigned MONO with 6896 Hz!
Length of WAV-data __MUST NOT EXCEED__ 65535 bytes!</source>
        <translation>Die Datei kann nicht importiert werden (Format nicht unterstützt?)

HINWEIS: Die Dateien __MÜSSEN__ 8 Bit vorzeichenlos MONO mit 6896 Hz sein!
Die WAV-Daten dürfen 65535 Bytes __NICHT ÜBERSCHREITEN__!</translation>
    </message>
    <message>
        <source>Unable to write to WAV file!</source>
        <translation>Die WAV-Datei kann nicht geschrieben werden!</translation>
    </message>
    <message>
        <source>The template file 'empty_image.bmp' in the program folder is missing or is not a bitmap with 256 colors of at most 320x200 pixels and a width divisible by 4!</source>
        <translation>Die Vorlage „empty_image.bmp“ im Programmordner fehlt oder ist keine Bitmap mit 256 Farben, höchstens 320x200 Pixeln und einer durch 4 teilbaren Breite!</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The VGAGRAPH file holds no valid picture table (chunk 0), so its pictures cannot be read.

Check that VGAHEAD, VGAGRAPH and VGADICT belong together and are not damaged.</source>
        <translation>Die VGAGRAPH-Datei enthält keine gültige Bildtabelle (Chunk 0); ihre Bilder können nicht gelesen werden.

Prüfen Sie, ob VGAHEAD, VGAGRAPH und VGADICT zusammengehören und unbeschädigt sind.</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>Fehler im Dateiformat</translation>
    </message>
    <message>
        <source>Sorry, you have reached the maximum number of walls!

The next Wall-ID would be 106, and IDs &gt;= 106 are reserved for FLOOR commands!</source>
        <translation>Die größte Anzahl Wände ist erreicht!

Die nächste Wand-ID wäre 106, und IDs &gt;= 106 sind für BODEN-Befehle reserviert!</translation>
    </message>
    <message>
        <source>Out of Wall IDs</source>
        <translation>Keine Wand-IDs mehr frei</translation>
    </message>
    <message>
        <source>Invalid file format!</source>
        <translation>Ungültiges Dateiformat!</translation>
    </message>
    <message>
        <source>Error importing LVL-file</source>
        <translation>Fehler beim Importieren der LVL-Datei</translation>
    </message>
    <message>
        <source>Unable to write levels to LVL-file

Note: File MUST NOT be write-protected!</source>
        <translation>Die Level können nicht in die LVL-Datei geschrieben werden

Hinweis: Die Datei darf NICHT schreibgeschützt sein!</translation>
    </message>
    <message>
        <source>IDs &gt; 499 are not supported by Quorvik!</source>
        <translation>IDs &gt; 499 werden von Quorvik nicht unterstützt!</translation>
    </message>
    <message>
        <source>Out of range error</source>
        <translation>Bereichsfehler</translation>
    </message>
    <message>
        <source>New type registered successfully!</source>
        <translation>Neuer Typ erfolgreich registriert!</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>There is no objecttype available for your request.

Do you want to create a new objecttype?</source>
        <translation>Für Ihre Anfrage ist kein Objekttyp vorhanden.

Möchten Sie einen neuen Objekttyp anlegen?</translation>
    </message>
    <message>
        <source>Unknown user-defined type</source>
        <translation>Unbekannter benutzerdefinierter Typ</translation>
    </message>
    <message>
        <source>Error importing BMP</source>
        <translation>Fehler beim Importieren der BMP-Datei</translation>
    </message>
    <message>
        <source>Bitmaps must be 256 color!</source>
        <translation>Bitmaps müssen 256 Farben haben!</translation>
    </message>
    <message>
        <source>Image size mismatch!

Walls/Sprites MUST be 64x64!</source>
        <translation>Falsche Bildgröße!

Wände/Sprites MÜSSEN 64x64 groß sein!</translation>
    </message>
    <message>
        <source>Image size mismatch!

Images &gt; 320x200 are not supported!</source>
        <translation>Falsche Bildgröße!

Bilder größer als 320x200 werden nicht unterstützt!</translation>
    </message>
    <message>
        <source>Image width mismatch!

The width of an image must be divisible by 4: the game keeps its images in four planes of a quarter of the width each.</source>
        <translation>Falsche Bildbreite!

Die Breite eines Bildes muss durch 4 teilbar sein: Das Spiel speichert seine Bilder in vier Ebenen zu je einem Viertel der Breite.</translation>
    </message>
    <message>
        <source>Compressed image size is too large</source>
        <translation>Das komprimierte Bild ist zu groß</translation>
    </message>
    <message>
        <source>The size of the compressed image is greater than 64K!

This is the limit for the Wolfenstein-3D engine. Sorry for that!
Try to reduce image size. See help (chapter 'Image editing overview') for additional info about this problem!</source>
        <translation>Das komprimierte Bild ist größer als 64K!

Das ist die Grenze der Wolfenstein-3D-Engine. Das tut uns leid!
Verkleinern Sie das Bild. Mehr dazu in der Hilfe (Kapitel „Image editing overview“)!</translation>
    </message>
    <message>
        <source>Import BMP</source>
        <translation>BMP importieren</translation>
    </message>
    <message>
        <source>Unable to read the file as a bitmap!</source>
        <translation>Die Datei kann nicht als Bitmap gelesen werden!</translation>
    </message>
    <message>
        <source>Error building sprite</source>
        <translation>Fehler beim Erzeugen des Sprites</translation>
    </message>
    <message>
        <source>Cannot build sprite. Probably size mismatch!

Note: The size must not exceed 4096 bytes (pixeldata AND description struct)

Try to reduce amount of transparent pixels and/or used space!</source>
        <translation>Das Sprite kann nicht erzeugt werden. Vermutlich stimmt die Größe nicht!

Hinweis: Die Größe darf 4096 Bytes nicht überschreiten (Pixeldaten UND Beschreibung)

Verringern Sie die Zahl der nicht transparenten Pixel und/oder die belegte Fläche!</translation>
    </message>
    <message>
        <source>Error: Cannot create file</source>
        <translation>Fehler: Die Datei kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Error: Cannot open file</source>
        <translation>Fehler: Die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Error: Invalid file format, must be 4000 bytes in raw format</source>
        <translation>Fehler: Ungültiges Dateiformat, es müssen 4000 Bytes im Rohformat sein</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connect|Connect to any Wolfenstein 3D / Spear Of Destiny directory</source>
        <translation>Verbinden|Mit einem Ordner von Wolfenstein 3D / Spear Of Destiny verbinden</translation>
    </message>
    <message>
        <source>Save all</source>
        <translation>Alles speichern</translation>
    </message>
    <message>
        <source>Save all|Save all changes including map, graphics and sound changes</source>
        <translation>Alles speichern|Alle Änderungen speichern, auch an Karten, Grafiken und Klängen</translation>
    </message>
    <message>
        <source>Import level file</source>
        <translation>Leveldatei importieren</translation>
    </message>
    <message>
        <source>Import level(s)|Load one ore more levels from a file and copy them into multi-clipboard</source>
        <translation>Level importieren|Einen oder mehrere Level aus einer Datei laden und in die Mehrfach-Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Export levels</source>
        <translation>Level exportieren</translation>
    </message>
    <message>
        <source>Export level(s)|Save one or more levels to a file</source>
        <translation>Level exportieren|Einen oder mehrere Level in eine Datei speichern</translation>
    </message>
    <message>
        <source>Previous level</source>
        <translation>Vorheriger Level</translation>
    </message>
    <message>
        <source>Previous level|Switch to previous level</source>
        <translation>Vorheriger Level|Zum vorherigen Level wechseln</translation>
    </message>
    <message>
        <source>Next level</source>
        <translation>Nächster Level</translation>
    </message>
    <message>
        <source>Next level|Switch to next level</source>
        <translation>Nächster Level|Zum nächsten Level wechseln</translation>
    </message>
    <message>
        <source>Save as BMP</source>
        <translation>Als BMP speichern</translation>
    </message>
    <message>
        <source>Save bitmap|Save the current map as a bitmap file (*.BMP)</source>
        <translation>Bitmap speichern|Die aktuelle Karte als Bitmap-Datei (*.BMP) speichern</translation>
    </message>
    <message>
        <source>Print level</source>
        <translation>Level drucken</translation>
    </message>
    <message>
        <source>Print map|Print the map of the active level</source>
        <translation>Karte drucken|Die Karte des aktiven Levels drucken</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Cut|Cut out selection and copy it to multi-clipboard</source>
        <translation>Ausschneiden|Auswahl ausschneiden und in die Mehrfach-Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy|Copy selection to multi-clipboard</source>
        <translation>Kopieren|Auswahl in die Mehrfach-Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste|Paste the last copied object into map</source>
        <translation>Einfügen|Das zuletzt kopierte Objekt in die Karte einfügen</translation>
    </message>
    <message>
        <source>Clipboard-manager</source>
        <translation>Zwischenablage-Verwaltung</translation>
    </message>
    <message>
        <source>Clipboard-manager|Open clipboard manager. This allows you to select which previously copied object you want to insert to the map</source>
        <translation>Zwischenablage-Verwaltung|Die Zwischenablage-Verwaltung öffnen. Dort wählen Sie, welches früher kopierte Objekt in die Karte eingefügt werden soll</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete|Delete selection</source>
        <translation>Löschen|Auswahl löschen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo|Undo last map change</source>
        <translation>Rückgängig|Letzte Kartenänderung rückgängig machen</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Redo|Redo last undo</source>
        <translation>Wiederholen|Zuletzt Rückgängiggemachtes wiederholen</translation>
    </message>
    <message>
        <source>AutoFloor (tm)</source>
        <translation>AutoBoden (tm)</translation>
    </message>
    <message>
        <source>Auto-fill floor|Inserts a different floor command in every room you've created in your map</source>
        <translation>Boden automatisch füllen|Fügt in jeden Raum Ihrer Karte einen eigenen Boden-Befehl ein</translation>
    </message>
    <message>
        <source>Dos</source>
        <translation>DOS</translation>
    </message>
    <message>
        <source>Test|Test your new game. This will call a file named "TEST.BAT" in the wolf-directory.</source>
        <translation>Test|Ihr neues Spiel testen. Dazu wird die Datei „TEST.BAT“ im Wolf-Ordner aufgerufen.</translation>
    </message>
    <message>
        <source>Professional mode</source>
        <translation>Profi-Modus</translation>
    </message>
    <message>
        <source>Invoke Quorvik's professional mode to edit the symbol database and adjust the number of levels</source>
        <translation>Quorviks Profi-Modus aufrufen, um die Symboldatenbank zu bearbeiten und die Anzahl der Level anzupassen</translation>
    </message>
    <message>
        <source>Help on help</source>
        <translation>Hilfe zur Hilfe</translation>
    </message>
    <message>
        <source>Give information on how to use the Windows help system</source>
        <translation>Erklärt, wie die Hilfe benutzt wird</translation>
    </message>
    <message>
        <source>Help topics</source>
        <translation>Hilfethemen</translation>
    </message>
    <message>
        <source>Show table of contents of the Quorvik help system</source>
        <translation>Das Inhaltsverzeichnis der Quorvik-Hilfe zeigen</translation>
    </message>
    <message>
        <source>Info...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Show the version and the authors of Quorvik</source>
        <translation>Version und Autoren von Quorvik zeigen</translation>
    </message>
    <message>
        <source>List VGAGRAPH Chunks</source>
        <translation>VGAGRAPH-Chunks auflisten</translation>
    </message>
    <message>
        <source>List Chunks of the VGAGRAPH file. Useful to rewrite GFXV_xxx header file.</source>
        <translation>Die Chunks der VGAGRAPH-Datei auflisten. Hilfreich, um die Header-Datei GFXV_xxx anzupassen.</translation>
    </message>
    <message>
        <source>Check level</source>
        <translation>Level prüfen</translation>
    </message>
    <message>
        <source>Check level|List what in the current level the game will not play as the map shows it</source>
        <translation>Level prüfen|Auflisten, was das Spiel im aktuellen Level anders spielt, als die Karte es zeigt</translation>
    </message>
    <message>
        <source>Textured view</source>
        <translation>Texturansicht</translation>
    </message>
    <message>
        <source>Textured view|Show walls, doors and objects in the game's own images instead of symbols</source>
        <translation>Texturansicht|Wände, Türen und Objekte mit den Bildern des Spiels statt mit Symbolen zeigen</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom in|Show the map larger</source>
        <translation>Vergrößern|Die Karte größer zeigen</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom out|Show the map smaller</source>
        <translation>Verkleinern|Die Karte kleiner zeigen</translation>
    </message>
    <message>
        <source>1× (7 pixels a cell)</source>
        <translation>1× (7 Pixel je Feld)</translation>
    </message>
    <message>
        <source>Zoom 1×|Show the map at its own size, 7 pixels a cell</source>
        <translation>Zoom 1×|Die Karte in ihrer eigenen Größe zeigen, 7 Pixel je Feld</translation>
    </message>
    <message>
        <source>2× (14 pixels a cell)</source>
        <translation>2× (14 Pixel je Feld)</translation>
    </message>
    <message>
        <source>Zoom 2×|Show the map twice as large</source>
        <translation>Zoom 2×|Die Karte doppelt so groß zeigen</translation>
    </message>
    <message>
        <source>3× (21 pixels a cell)</source>
        <translation>3× (21 Pixel je Feld)</translation>
    </message>
    <message>
        <source>Zoom 3×|Show the map three times as large</source>
        <translation>Zoom 3×|Die Karte dreimal so groß zeigen</translation>
    </message>
    <message>
        <source>4× (28 pixels a cell)</source>
        <translation>4× (28 Pixel je Feld)</translation>
    </message>
    <message>
        <source>Zoom 4×|Show the map four times as large</source>
        <translation>Zoom 4×|Die Karte viermal so groß zeigen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Test your project!</source>
        <translation>Projekt &amp;testen!</translation>
    </message>
    <message>
        <source>&amp;Import level</source>
        <translation>Level &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Export level</source>
        <translation>Level &amp;exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Map</source>
        <translation>&amp;Karte</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Multi-clipboard manager</source>
        <translation>Verwaltung der Mehrfach-Zwischenablage</translation>
    </message>
    <message>
        <source>Clipboard items:</source>
        <translation>Einträge der Zwischenablage:</translation>
    </message>
    <message>
        <source>&amp;Paste into map</source>
        <translation>In Karte &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Remove object</source>
        <translation>Objekt &amp;entfernen</translation>
    </message>
    <message>
        <source>C&amp;lear list</source>
        <translation>Liste &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Screen </source>
        <translation>Bildschirm </translation>
    </message>
    <message>
        <source>Layout </source>
        <translation>Layout </translation>
    </message>
    <message>
        <source>DEMO%1 (Level %2, %3 Bytes)</source>
        <translation>DEMO%1 (Level %2, %3 Bytes)</translation>
    </message>
    <message>
        <source>Cannot set output wave format!</source>
        <translation>Das Ausgabeformat kann nicht eingestellt werden!</translation>
    </message>
    <message>
        <source>DirectSound error</source>
        <translation>Fehler der Tonausgabe</translation>
    </message>
    <message>
        <source>Export to WSF</source>
        <translation>Als WSF exportieren</translation>
    </message>
    <message>
        <source>Import from WSF</source>
        <translation>Aus WSF importieren</translation>
    </message>
    <message>
        <source>This picture could not be read from VGAGRAPH. It is kept and written back as it is stored, and cannot be shown or exported; importing a BMP file replaces it.</source>
        <translation>Dieses Bild konnte nicht aus VGAGRAPH gelesen werden. Es bleibt erhalten und wird so zurückgeschrieben, wie es gespeichert ist; es kann nicht gezeigt oder exportiert werden. Ein BMP-Import ersetzt es.</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Walls</source>
        <translation>Wände</translation>
    </message>
    <message>
        <source>Sprites</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>Index:</source>
        <translation>Index:</translation>
    </message>
    <message>
        <source>MAP-ID (Walls only):</source>
        <translation>Karten-ID (nur Wände):</translation>
    </message>
    <message>
        <source>Number of door images in this project:</source>
        <translation>Anzahl der Türbilder in diesem Projekt:</translation>
    </message>
    <message>
        <source>(used for adding walls only)</source>
        <translation>(nur beim Hinzufügen von Wänden verwendet)</translation>
    </message>
    <message>
        <source>Export to BMP</source>
        <translation>Als BMP exportieren</translation>
    </message>
    <message>
        <source>Save view as PNG</source>
        <translation>Ansicht als PNG speichern</translation>
    </message>
    <message>
        <source>Save view as PNG|Save the current level as a PNG image of the view as shown, textured and zoomed</source>
        <translation>Ansicht als PNG speichern|Den aktuellen Level als PNG-Bild der Ansicht speichern, wie sie gezeigt wird, mit Texturen und Zoom</translation>
    </message>
    <message>
        <source>Export as PNG</source>
        <translation>Als PNG exportieren</translation>
    </message>
    <message>
        <source>Import from BMP</source>
        <translation>Aus BMP importieren</translation>
    </message>
    <message>
        <source>Add new object</source>
        <translation>Neues Objekt hinzufügen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Level check</source>
        <translation>Levelprüfung</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Hide the level check</source>
        <translation>Die Levelprüfung ausblenden</translation>
    </message>
    <message>
        <source>Click a finding to select its cell</source>
        <translation>Einen Befund anklicken, um sein Feld auszuwählen</translation>
    </message>
    <message>
        <source>%1: no level in this slot yet.</source>
        <translation>%1: In diesem Platz ist noch kein Level.</translation>
    </message>
    <message>
        <source>%1: no findings, the game plays it as the map shows it.</source>
        <translation>%1: Keine Befunde, das Spiel spielt ihn so, wie die Karte ihn zeigt.</translation>
    </message>
    <message>
        <source>%1: %2 finding%3</source>
        <translation>%1: %2 Befund%3</translation>
    </message>
    <message>
        <source>Level exporter</source>
        <translation>Level-Export</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Please select the levels you want to export to the *.LVL-file!</source>
        <translation>Bitte wählen Sie die Level, die in die *.LVL-Datei exportiert werden sollen!</translation>
    </message>
    <message>
        <source>Available levels:</source>
        <translation>Vorhandene Level:</translation>
    </message>
    <message>
        <source>Levels to export:</source>
        <translation>Zu exportierende Level:</translation>
    </message>
    <message>
        <source>Please select the filename of your levelpackage:</source>
        <translation>Bitte wählen Sie den Dateinamen Ihres Levelpakets:</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Edit map|Edit map</source>
        <translation>Karte bearbeiten|Karte bearbeiten</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objekte</translation>
    </message>
    <message>
        <source>Edit objects|Edit objects</source>
        <translation>Objekte bearbeiten|Objekte bearbeiten</translation>
    </message>
    <message>
        <source>Floor</source>
        <translation>Boden</translation>
    </message>
    <message>
        <source>Edit floor|Edit floor</source>
        <translation>Boden bearbeiten|Boden bearbeiten</translation>
    </message>
    <message>
        <source>Paint</source>
        <translation>Malen</translation>
    </message>
    <message>
        <source>Paint|Paint</source>
        <translation>Malen|Malen</translation>
    </message>
    <message>
        <source>Dropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Dropper|Click on any position to set the mousebutton to the clicked color (works with left and right mousebutton)</source>
        <translation>Pipette|Auf eine Stelle klicken, um die Maustaste auf den angeklickten Code zu setzen (mit linker und rechter Maustaste)</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>Fill|Fill room (most useful for floor commands)</source>
        <translation>Füllen|Raum füllen (vor allem für Boden-Befehle nützlich)</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Select|Select an area for cut/paste operation</source>
        <translation>Auswählen|Einen Bereich zum Ausschneiden/Einfügen auswählen</translation>
    </message>
    <message>
        <source>Cell</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Wall/Floor:</source>
        <translation>Wand/Boden:</translation>
    </message>
    <message>
        <source>Object:</source>
        <translation>Objekt:</translation>
    </message>
    <message>
        <source>Left btn.:</source>
        <translation>Linke Taste:</translation>
    </message>
    <message>
        <source>Right btn.:</source>
        <translation>Rechte Taste:</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>no description</source>
        <translation>keine Beschreibung</translation>
    </message>
    <message>
        <source>Cell (%1, %2)</source>
        <translation>Feld (%1, %2)</translation>
    </message>
    <message>
        <source>Wall/Floor: </source>
        <translation>Wand/Boden: </translation>
    </message>
    <message>
        <source>Object: </source>
        <translation>Objekt: </translation>
    </message>
    <message>
        <source>Chunk %1, %2 Bytes</source>
        <translation>Chunk %1, %2 Bytes</translation>
    </message>
    <message>
        <source>, empty</source>
        <translation>, leer</translation>
    </message>
    <message>
        <source>Add new chunk</source>
        <translation>Neuen Chunk hinzufügen</translation>
    </message>
    <message>
        <source>Import RAW BINARY DATA</source>
        <translation>ROHE BINÄRDATEN importieren</translation>
    </message>
    <message>
        <source>Export RAW BINARY DATA</source>
        <translation>ROHE BINÄRDATEN exportieren</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Export to WAV</source>
        <translation>Als WAV exportieren</translation>
    </message>
    <message>
        <source>PC speaker sound</source>
        <translation>PC-Lautsprecher-Klang</translation>
    </message>
    <message>
        <source>AdLib sound</source>
        <translation>AdLib-Klang</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>This AUDIOT file has no section tags: choose how its chunks are played</source>
        <translation>Diese AUDIOT-Datei hat keine Abschnittsmarken: Wählen Sie, wie ihre Chunks abgespielt werden</translation>
    </message>
    <message>
        <source>This chunk holds no sound that can be rendered.</source>
        <translation>Dieser Chunk enthält keinen abspielbaren Klang.</translation>
    </message>
    <message>
        <source>Left mouse button:</source>
        <translation>Linke Maustaste:</translation>
    </message>
    <message>
        <source>Right mouse button:</source>
        <translation>Rechte Maustaste:</translation>
    </message>
    <message>
        <source>Wolfenstein shareware</source>
        <translation>Wolfenstein Shareware</translation>
    </message>
    <message>
        <source>Spear Of Destiny</source>
        <translation>Spear Of Destiny</translation>
    </message>
    <message>
        <source>Wolfenstein full version</source>
        <translation>Wolfenstein Vollversion</translation>
    </message>
    <message>
        <source>User-defined game</source>
        <translation>Benutzerdefiniertes Spiel</translation>
    </message>
    <message>
        <source>Level report of the map editor</source>
        <translation>Levelbericht des Karteneditors</translation>
    </message>
    <message>
        <source>Out of memory.</source>
        <translation>Kein Speicher mehr frei.</translation>
    </message>
    <message>
        <source>Quorvik</source>
        <translation>Quorvik</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Connect to this folder again</source>
        <translation>Erneut mit diesem Ordner verbinden</translation>
    </message>
    <message>
        <source>Play digitized</source>
        <translation>Digitalisiert abspielen</translation>
    </message>
    <message>
        <source>Autoplay sound when position of scrollbar changes</source>
        <translation>Klang beim Verschieben der Bildlaufleiste automatisch abspielen</translation>
    </message>
    <message>
        <source>Import from WAV</source>
        <translation>Aus WAV importieren</translation>
    </message>
    <message>
        <source>Add new sound</source>
        <translation>Neuen Klang hinzufügen</translation>
    </message>
    <message>
        <source>No sound output device</source>
        <translation>Kein Gerät für die Tonausgabe</translation>
    </message>
    <message>
        <source>Solid VG</source>
        <translation>Voller VG</translation>
    </message>
    <message>
        <source>Checkered VG</source>
        <translation>Karierter VG</translation>
    </message>
    <message>
        <source>Solid VG w. 3x3-decor. HG</source>
        <translation>Voller VG m. 3x3-Muster HG</translation>
    </message>
    <message>
        <source>Check. VG w. 3x3-decor. HG</source>
        <translation>Karierter VG m. 3x3-Muster HG</translation>
    </message>
    <message>
        <source>Circle VG with pixelcross HG</source>
        <translation>Kreis VG mit Pixelkreuz HG</translation>
    </message>
    <message>
        <source>Horizontal linie VG</source>
        <translation>Waagrechte Linie VG</translation>
    </message>
    <message>
        <source>Vertical linie VG</source>
        <translation>Senkrechte Linie VG</translation>
    </message>
    <message>
        <source>Two-color-box</source>
        <translation>Zweifarbiges Kästchen</translation>
    </message>
    <message>
        <source>Centered pixelcross VG</source>
        <translation>Mittiges Pixelkreuz VG</translation>
    </message>
    <message>
        <source>3x3-block VG</source>
        <translation>3x3-Block VG</translation>
    </message>
    <message>
        <source>5x5-block VG</source>
        <translation>5x5-Block VG</translation>
    </message>
    <message>
        <source>Rectangle VG</source>
        <translation>Rechteck VG</translation>
    </message>
    <message>
        <source>x-symbol VG</source>
        <translation>x-Symbol VG</translation>
    </message>
    <message>
        <source>#-symbol VG</source>
        <translation>#-Symbol VG</translation>
    </message>
    <message>
        <source>$-symbol VG</source>
        <translation>$-Symbol VG</translation>
    </message>
    <message>
        <source>*-symbol VG</source>
        <translation>*-Symbol VG</translation>
    </message>
    <message>
        <source>Arrow VG (HG = direction)</source>
        <translation>Pfeil VG (HG = Richtung)</translation>
    </message>
    <message>
        <source>Triangle VG (HG = direction)</source>
        <translation>Dreieck VG (HG = Richtung)</translation>
    </message>
    <message>
        <source>Static object</source>
        <translation>Statisches Objekt</translation>
    </message>
    <message>
        <source>L1 guard</source>
        <translation>Wache S1</translation>
    </message>
    <message>
        <source>L3 guard</source>
        <translation>Wache S3</translation>
    </message>
    <message>
        <source>L4 guard</source>
        <translation>Wache S4</translation>
    </message>
    <message>
        <source>Superguard</source>
        <translation>Superwache</translation>
    </message>
    <message>
        <source>Marker</source>
        <translation>Markierung</translation>
    </message>
    <message>
        <source>Select active Objecttype:</source>
        <translation>Aktiven Objekttyp wählen:</translation>
    </message>
    <message>
        <source>Type description</source>
        <translation>Typbeschreibung</translation>
    </message>
    <message>
        <source>Prior</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>New Objecttype...</source>
        <translation>Neuer Objekttyp...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Editmode</source>
        <translation>Bearbeitungsmodus</translation>
    </message>
    <message>
        <source>Objects and guards</source>
        <translation>Objekte und Wachen</translation>
    </message>
    <message>
        <source>Symbolcolors</source>
        <translation>Symbolfarben</translation>
    </message>
    <message>
        <source>Symbolgraphictype</source>
        <translation>Symbolgrafiktyp</translation>
    </message>
    <message>
        <source>Object state</source>
        <translation>Objektzustand</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Chunks list</source>
        <translation>Liste der Chunks</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save listing</source>
        <translation>Liste &amp;speichern</translation>
    </message>
    <message>
        <source>Export binary</source>
        <translation>Binär exportieren</translation>
    </message>
    <message>
        <source>Import binary</source>
        <translation>Binär importieren</translation>
    </message>
    <message>
        <source>Add a palette</source>
        <translation>Eine Palette hinzufügen</translation>
    </message>
    <message>
        <source>Add a textfile</source>
        <translation>Eine Textdatei hinzufügen</translation>
    </message>
    <message>
        <source>Left button: foreground colour, right button: background colour</source>
        <translation>Linke Taste: Vordergrundfarbe, rechte Taste: Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Grafiken</translation>
    </message>
    <message>
        <source>Digitized sound</source>
        <translation>Digitalisierter Klang</translation>
    </message>
    <message>
        <source>Music/AdLib sounds</source>
        <translation>Musik/AdLib-Klänge</translation>
    </message>
    <message>
        <source>Fonts</source>
        <translation>Schriften</translation>
    </message>
    <message>
        <source>Endscreens</source>
        <translation>Endbildschirme</translation>
    </message>
    <message>
        <source>Endart/ReadThis!</source>
        <translation>Endart/ReadThis!</translation>
    </message>
    <message>
        <source>Demos</source>
        <translation>Demos</translation>
    </message>
    <message>
        <source>Descriptions and symbols</source>
        <translation>Beschreibungen und Symbole</translation>
    </message>
    <message>
        <source>Objecttypes</source>
        <translation>Objekttypen</translation>
    </message>
    <message>
        <source>Wolfenstein 3D shareware</source>
        <translation>Wolfenstein 3D Shareware</translation>
    </message>
    <message>
        <source>Wolfenstein 3D</source>
        <translation>Wolfenstein 3D</translation>
    </message>
    <message>
        <source>Unable to create internal objects</source>
        <translation>Die internen Objekte können nicht angelegt werden</translation>
    </message>
    <message>
        <source>Fatal - Out of memory</source>
        <translation>Schwerer Fehler – kein Speicher mehr frei</translation>
    </message>
    <message>
        <source>Close Quorvik</source>
        <translation>Quorvik schließen</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Befehle</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Quorvik main page</source>
        <translation>Quorvik-Hauptseite</translation>
    </message>
    <message>
        <source>Map editing page</source>
        <translation>Kartenbearbeitung</translation>
    </message>
    <message>
        <source>Please connect first!</source>
        <translation>Bitte zuerst verbinden!</translation>
    </message>
    <message>
        <source>%1[*] — %2 (%3) — Quorvik</source>
        <translation>%1[*] — %2 (%3) — Quorvik</translation>
    </message>
    <message>
        <source>Save any changes?</source>
        <translation>Änderungen speichern?</translation>
    </message>
    <message>
        <source>Project changed</source>
        <translation>Projekt geändert</translation>
    </message>
    <message>
        <source>Recent folders</source>
        <translation>Zuletzt verwendete Ordner</translation>
    </message>
    <message>
        <source>Ciao</source>
        <translation>Tschüss</translation>
    </message>
    <message>
        <source>&amp;Cool!</source>
        <translation>&amp;Cool!</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Quorvik Help</source>
        <translation>Quorvik-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Help not found&lt;/h1&gt;&lt;p&gt;The help page %1 is missing from %2.&lt;/p&gt;</source>
        <translation>&lt;h1&gt;Hilfe nicht gefunden&lt;/h1&gt;&lt;p&gt;Die Hilfeseite %1 fehlt in %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Info dialog box</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Go to Quorvik's Homepage!</source>
        <translation>Zur Homepage von Quorvik!</translation>
    </message>
    <message>
        <source>Change text color</source>
        <translation>Textfarbe ändern</translation>
    </message>
    <message>
        <source>End of Layout (all pages)</source>
        <translation>Ende des Layouts (alle Seiten)</translation>
    </message>
    <message>
        <source>Draw a graphic and push margins</source>
        <translation>Eine Grafik zeichnen und die Ränder verschieben</translation>
    </message>
    <message>
        <source>Start new page, MUST be the first command in a layout</source>
        <translation>Neue Seite beginnen, MUSS der erste Befehl eines Layouts sein</translation>
    </message>
    <message>
        <source>Locate to a specific spot, x in pixels, y in lines</source>
        <translation>An eine Stelle springen, x in Pixeln, y in Zeilen</translation>
    </message>
    <message>
        <source>Layout-Editor</source>
        <translation>Layout-Editor</translation>
    </message>
    <message>
        <source>You want to add a new item to the VGAGRAPH file.

An item is not simply appended: to add it, Quorvik rebuilds the whole file from scratch and reorganises it, sorting the chunks by their kind. Because of that the IDs (chunk numbers) of other items change.

The game refers to its graphics by fixed IDs written into its source code, in the game's graphics header file (such as GFXV_WL6.H). After adding an item you have to change that header file so that it matches the new numbers, and recompile the game with the compiler it was written for.

If you do not, the game's hard-coded IDs no longer match the file: it shows the wrong pictures or crashes.

Adding things to VGAGRAPH is a feature for EXPERTS only.

The help tells you what to do with the header file.</source>
        <translation>Sie wollen der VGAGRAPH-Datei ein neues Element hinzufügen.

Ein Element wird nicht einfach angehängt: Quorvik baut dazu die ganze Datei neu auf und ordnet sie um, die Chunks nach ihrer Art sortiert. Dadurch ändern sich die IDs (Chunk-Nummern) anderer Elemente.

Das Spiel findet seine Grafiken über feste IDs in seinem Quelltext, in der Grafik-Header-Datei des Spiels (etwa GFXV_WL6.H). Nach dem Hinzufügen müssen Sie diese Header-Datei an die neuen Nummern anpassen und das Spiel mit dem Compiler, für den es geschrieben wurde, neu übersetzen.

Sonst passen die fest eingetragenen IDs des Spiels nicht mehr zur Datei: Es zeigt falsche Bilder oder stürzt ab.

Das Hinzufügen zu VGAGRAPH ist nur etwas für EXPERTEN.

Die Hilfe erklärt, was mit der Header-Datei zu tun ist.</translation>
    </message>
    <message>
        <source>You want to add a new item to the VSWAP file.

A new wall pair is inserted before the door images and a new sprite after the last sprite: the numbers of the pages behind it change. The game finds its walls, doors and sprites by fixed numbers in its source code, so it draws a new item only once its source names it and has been recompiled; a wall inserted before the doors can show doors with the wrong images unless the source is changed too.

The VGAGRAPH and AUDIOT files are not changed by this.

Adding things to VSWAP is a feature for EXPERTS only.</source>
        <translation>Sie wollen der VSWAP-Datei ein neues Element hinzufügen.

Ein neues Wandpaar wird vor den Türbildern eingefügt, ein neues Sprite nach dem letzten Sprite: Die Nummern der Seiten dahinter ändern sich. Das Spiel findet seine Wände, Türen und Sprites über feste Nummern in seinem Quelltext; es zeichnet ein neues Element also erst, wenn sein Quelltext es nennt und neu übersetzt wurde. Eine vor den Türen eingefügte Wand kann Türen mit falschen Bildern zeigen, wenn der Quelltext nicht ebenfalls angepasst wird.

Die Dateien VGAGRAPH und AUDIOT werden dabei nicht geändert.

Das Hinzufügen zu VSWAP ist nur etwas für EXPERTEN.</translation>
    </message>
    <message>
        <source>You want to add a new item to the AUDIOT file.

The new chunk is appended after the last one; the chunks before it keep their numbers. The game refers to its sounds and songs by fixed numbers written into its source code, in the game's audio header file (such as AUDIOWL6.H): it plays the new chunk only after that header file names it and the game has been recompiled with the compiler it was written for.

The VGAGRAPH file is not changed by this.

Adding things to AUDIOT is a feature for EXPERTS only.</source>
        <translation>Sie wollen der AUDIOT-Datei ein neues Element hinzufügen.

Der neue Chunk wird nach dem letzten angehängt; die Chunks davor behalten ihre Nummern. Das Spiel findet seine Klänge und Lieder über feste Nummern in seinem Quelltext, in der Audio-Header-Datei des Spiels (etwa AUDIOWL6.H): Es spielt den neuen Chunk erst, wenn diese Header-Datei ihn nennt und das Spiel mit dem Compiler, für den es geschrieben wurde, neu übersetzt wurde.

Die VGAGRAPH-Datei wird dabei nicht geändert.

Das Hinzufügen zu AUDIOT ist nur etwas für EXPERTEN.</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>WARNING   WARNING   WARNING</source>
        <translation>WARNUNG   WARNUNG   WARNUNG</translation>
    </message>
    <message>
        <source>Are you _SURE_ you want to add an item?</source>
        <translation>Wollen Sie _WIRKLICH_ ein Element hinzufügen?</translation>
    </message>
    <message>
        <source>No/Njet/Niente/Nein/Cancel</source>
        <translation>No/Njet/Niente/Nein/Abbrechen</translation>
    </message>
    <message>
        <source>Yes, add it, I know what I'm doing!</source>
        <translation>Ja, hinzufügen, ich weiß, was ich tue!</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>GAMEMAPS:</source>
        <translation>GAMEMAPS:</translation>
    </message>
    <message>
        <source>VGAGRAPH:</source>
        <translation>VGAGRAPH:</translation>
    </message>
    <message>
        <source>VSWAP:</source>
        <translation>VSWAP:</translation>
    </message>
    <message>
        <source>AUDIOT:</source>
        <translation>AUDIOT:</translation>
    </message>
    <message>
        <source>Please select the wolfenstein/spear folder:</source>
        <translation>Bitte den Wolfenstein-/Spear-Ordner wählen:</translation>
    </message>
    <message>
        <source>&amp;Browse…</source>
        <translation>&amp;Durchsuchen…</translation>
    </message>
    <message>
        <source>Choose the folder with the desktop's folder dialog</source>
        <translation>Den Ordner mit dem Ordnerdialog der Arbeitsumgebung wählen</translation>
    </message>
    <message>
        <source>Drive:</source>
        <translation>Laufwerk:</translation>
    </message>
    <message>
        <source>Search for files</source>
        <translation>Dateien suchen</translation>
    </message>
    <message>
        <source>Auto-Detect</source>
        <translation>Automatisch erkennen</translation>
    </message>
    <message>
        <source>User-defined</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>User-defined values</source>
        <translation>Benutzerdefinierte Werte</translation>
    </message>
    <message>
        <source>Number of levels:</source>
        <translation>Anzahl der Level:</translation>
    </message>
    <message>
        <source>File extension:</source>
        <translation>Dateiendung:</translation>
    </message>
    <message>
        <source>USR</source>
        <translation>USR</translation>
    </message>
    <message>
        <source>Please enter a file extension that a file name can hold.</source>
        <translation>Bitte eine Dateiendung eingeben, die ein Dateiname enthalten kann.</translation>
    </message>
    <message>
        <source>File extension</source>
        <translation>Dateiendung</translation>
    </message>
    <message>
        <source>Please enter the number of levels of your game (1 to 999).</source>
        <translation>Bitte die Anzahl der Level Ihres Spiels eingeben (1 bis 999).</translation>
    </message>
    <message>
        <source>Edit / Add dataset</source>
        <translation>Datensatz bearbeiten / hinzufügen</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>New ID:</source>
        <translation>Neue ID:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Database position:</source>
        <translation>Position in der Datenbank:</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>New extension:</source>
        <translation>Neue Endung:</translation>
    </message>
    <message>
        <source>Apply &amp;now!</source>
        <translation>&amp;Jetzt anwenden!</translation>
    </message>
    <message>
        <source>This is because Quorvik assumes WL1 to have 10, WL6 to have 60 and SOD to have 21 levels!</source>
        <translation>Denn Quorvik nimmt an, dass WL1 10, WL6 60 und SOD 21 Level hat!</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>IsAMap</source>
        <translation>IstKarte</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>&amp;Delete record</source>
        <translation>Datensatz &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Edit record</source>
        <translation>Datensatz &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Add new record</source>
        <translation>Neuen Datensatz &amp;hinzufügen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Create new objecttype</source>
        <translation>Neuen Objekttyp anlegen</translation>
    </message>
    <message>
        <source>Name of the new objecttype:</source>
        <translation>Name des neuen Objekttyps:</translation>
    </message>
    <message>
        <source>Basetype:</source>
        <translation>Basistyp:</translation>
    </message>
    <message>
        <source>Select object type basetype</source>
        <translation>Basistyp des Objekttyps wählen</translation>
    </message>
    <message>
        <source>You have to select a symbol table for this objecttype:</source>
        <translation>Wählen Sie eine Symboltabelle für diesen Objekttyp:</translation>
    </message>
    <message>
        <source>Use symbol table from</source>
        <translation>Symboltabelle übernehmen von</translation>
    </message>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>3D view|Show the level as the game draws it, from a marker on the map</source>
        <translation>3D-Ansicht|Den Level so zeigen, wie das Spiel ihn zeichnet, von einer Markierung auf der Karte aus</translation>
    </message>
    <message>
        <source>Play-test level</source>
        <translation>Level probespielen</translation>
    </message>
    <message>
        <source>Play-test level|Play the current level in the play-test engine, unsaved changes included, without saving the game folder</source>
        <translation>Level probespielen|Den aktuellen Level im Probespiel-Programm spielen, mit ungespeicherten Änderungen, ohne den Spielordner zu speichern</translation>
    </message>
    <message>
        <source>Play-test from here</source>
        <translation>Von hier probespielen</translation>
    </message>
    <message>
        <source>Play-test from here|Play the current level with the player starting at the cell under the mouse pointer, facing the direction chosen beside the button</source>
        <translation>Von hier probespielen|Den aktuellen Level spielen, der Spieler beginnt auf dem Feld unter dem Mauszeiger und blickt in die neben der Schaltfläche gewählte Richtung</translation>
    </message>
    <message>
        <source>Play-test engines...</source>
        <translation>Probespiel-Programme...</translation>
    </message>
    <message>
        <source>Play-test engines|Set up the programs that play-test a level: source ports and DOSBox</source>
        <translation>Probespiel-Programme|Die Programme einrichten, mit denen ein Level probegespielt wird: Source-Ports und DOSBox</translation>
    </message>
    <message>
        <source>Game totals</source>
        <translation>Summen im Spiel</translation>
    </message>
    <message>
        <source>"Can I play, Daddy?" and "Don't hurt me."</source>
        <translation>„Can I play, Daddy?“ und „Don't hurt me.“</translation>
    </message>
    <message>
        <source>Tint reachable cells</source>
        <translation>Erreichbare Felder tönen</translation>
    </message>
    <message>
        <source>Play-test</source>
        <translation>Probespiel</translation>
    </message>
    <message>
        <source>The difficulty the play-test starts with</source>
        <translation>Der Schwierigkeitsgrad, mit dem das Probespiel beginnt</translation>
    </message>
    <message>
        <source>Where the player looks in "Play-test from here"</source>
        <translation>Wohin der Spieler bei „Von hier probespielen“ blickt</translation>
    </message>
    <message>
        <source>Play-testing level %1 with %2</source>
        <translation>Level %1 wird mit %2 probegespielt</translation>
    </message>
    <message>
        <source>Play-test engines</source>
        <translation>Probespiel-Programme</translation>
    </message>
    <message>
        <source>A port that takes --tedlevel N and --easy, --normal or --hard</source>
        <translation>Ein Port, der --tedlevel N und --easy, --normal oder --hard versteht</translation>
    </message>
    <message>
        <source>The original game's executable in DOSBox</source>
        <translation>Das Programm des Originalspiels in DOSBox</translation>
    </message>
    <message>
        <source>a path, or a program name in PATH</source>
        <translation>ein Pfad oder ein Programmname aus PATH</translation>
    </message>
    <message>
        <source>e.g. WOLF3D.EXE;CONFIG.*</source>
        <translation>z. B. WOLF3D.EXE;CONFIG.*</translation>
    </message>
    <message>
        <source>Lower-case file names</source>
        <translation>Dateinamen in Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Programm:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>Working folder:</source>
        <translation>Arbeitsordner:</translation>
    </message>
    <message>
        <source>Also copy:</source>
        <translation>Außerdem kopieren:</translation>
    </message>
    <message>
        <source>DOSBox</source>
        <translation>DOSBox</translation>
    </message>
    <message>
        <source>The game's executable in the game folder:</source>
        <translation>Das Programm des Spiels im Spielordner:</translation>
    </message>
    <message>
        <source>Show static objects</source>
        <translation>Statische Objekte zeigen</translation>
    </message>
    <message>
        <source>Show level 1 guards</source>
        <translation>Wachen der Stufe 1 zeigen</translation>
    </message>
    <message>
        <source>Show level 3 guards</source>
        <translation>Wachen der Stufe 3 zeigen</translation>
    </message>
    <message>
        <source>Show level 4 guards</source>
        <translation>Wachen der Stufe 4 zeigen</translation>
    </message>
    <message>
        <source>Show floor</source>
        <translation>Boden zeigen</translation>
    </message>
    <message>
        <source>Show superguards</source>
        <translation>Superwachen zeigen</translation>
    </message>
    <message>
        <source>Total objects:</source>
        <translation>Objekte gesamt:</translation>
    </message>
    <message>
        <source>Static objects:</source>
        <translation>Statische Objekte:</translation>
    </message>
    <message>
        <source>Doors:</source>
        <translation>Türen:</translation>
    </message>
    <message>
        <source>Secret doors:</source>
        <translation>Geheimtüren:</translation>
    </message>
    <message>
        <source>Level 1 guards:</source>
        <translation>Wachen Stufe 1:</translation>
    </message>
    <message>
        <source>Level 3 guards:</source>
        <translation>Wachen Stufe 3:</translation>
    </message>
    <message>
        <source>Level 4 guards:</source>
        <translation>Wachen Stufe 4:</translation>
    </message>
    <message>
        <source>Superguards:</source>
        <translation>Superwachen:</translation>
    </message>
    <message>
        <source>Total guards:</source>
        <translation>Wachen gesamt:</translation>
    </message>
    <message>
        <source>Type of game:</source>
        <translation>Spieltyp:</translation>
    </message>
    <message>
        <source>Used typename:</source>
        <translation>Verwendeter Typname:</translation>
    </message>
    <message>
        <source>Name of level:</source>
        <translation>Name des Levels:</translation>
    </message>
    <message>
        <source>NOTE: If you change the number of levels, you MUST rename your files!</source>
        <translation>HINWEIS: Wenn Sie die Anzahl der Level ändern, MÜSSEN Sie Ihre Dateien umbenennen!</translation>
    </message>
    <message>
        <source>So change extension and select "User-defined" when you connect to this directroy in future!</source>
        <translation>Ändern Sie also die Endung und wählen Sie künftig „Benutzerdefiniert“, wenn Sie sich mit diesem Ordner verbinden!</translation>
    </message>
    <message>
        <source>Wolfenstein 3D, episodes 1 to 3</source>
        <translation>Wolfenstein 3D, Episoden 1 bis 3</translation>
    </message>
    <message>
        <source>Spear Of Destiny demo</source>
        <translation>Spear Of Destiny Demo</translation>
    </message>
    <message>
        <source>Spear Of Destiny: Return to Danger</source>
        <translation>Spear Of Destiny: Return to Danger</translation>
    </message>
    <message>
        <source>Spear Of Destiny: Ultimate Challenge</source>
        <translation>Spear Of Destiny: Ultimate Challenge</translation>
    </message>
    <message>
        <source>Convert image</source>
        <translation>Bild umwandeln</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Nearest colour</source>
        <translation>Nächste Farbe</translation>
    </message>
    <message>
        <source>Dithered (error diffusion)</source>
        <translation>Gerastert (Fehlerstreuung)</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Farben:</translation>
    </message>
    <message>
        <source>Scale to 64 x 64 (nearest pixel)</source>
        <translation>Auf 64 x 64 skalieren (nächstes Pixel)</translation>
    </message>
    <message>
        <source>Scale to 64 x 64 (smooth)</source>
        <translation>Auf 64 x 64 skalieren (glatt)</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>Ablehnen</translation>
    </message>
    <message>
        <source>Size %1:</source>
        <translation>Größe %1:</translation>
    </message>
    <message>
        <source>Pixels with alpha below 50 % become transparent.</source>
        <translation>Pixel mit weniger als 50 % Deckkraft werden transparent.</translation>
    </message>
    <message>
        <source>This colour is transparent too:</source>
        <translation>Diese Farbe ist ebenfalls transparent:</translation>
    </message>
    <message>
        <source>Width %1, padded on the right with:</source>
        <translation>Breite %1, rechts aufgefüllt mit:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Convert sound</source>
        <translation>Klang umwandeln</translation>
    </message>
    <message>
        <source>%1: %2 Hz, %3 channel(s), %4 s</source>
        <translation>%1: %2 Hz, %3 Kanal/Kanäle, %4 s</translation>
    </message>
    <message>
        <source>Peak normalise</source>
        <translation>Auf Spitzenpegel normalisieren</translation>
    </message>
    <message>
        <source>Converted: 6896 Hz, mono, 8 bits, %1 samples, %2 s</source>
        <translation>Umgewandelt: 6896 Hz, mono, 8 Bit, %1 Samples, %2 s</translation>
    </message>
    <message>
        <source>Unpack to folder…</source>
        <translation>In Ordner entpacken…</translation>
    </message>
    <message>
        <source>Unpack to folder|Write the whole game into a folder of ordinary files: levels as Tiled maps, images as PNG</source>
        <translation>In Ordner entpacken|Das ganze Spiel als gewöhnliche Dateien in einen Ordner schreiben: Level als Tiled-Karten, Bilder als PNG</translation>
    </message>
    <message>
        <source>Pack from folder…</source>
        <translation>Aus Ordner packen…</translation>
    </message>
    <message>
        <source>Pack from folder|Build the game files from a folder of ordinary files written by Unpack to folder</source>
        <translation>Aus Ordner packen|Die Spieldateien aus einem mit „In Ordner entpacken“ geschriebenen Ordner gewöhnlicher Dateien bauen</translation>
    </message>
    <message>
        <source>Unpack to folder</source>
        <translation>In Ordner entpacken</translation>
    </message>
    <message>
        <source>Pack from folder</source>
        <translation>Aus Ordner packen</translation>
    </message>
    <message>
        <source>Add source &amp;port</source>
        <translation>Source-&amp;Port hinzufügen</translation>
    </message>
    <message>
        <source>Add &amp;DOSBox</source>
        <translation>&amp;DOSBox hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Level: pick one, or type its number or part of its name and press Enter</source>
        <translation>Level: eines wählen oder seine Nummer oder einen Teil seines Namens eingeben und Enter drücken</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>&amp;Level</source>
        <translation>&amp;Level</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Give the current level another name</source>
        <translation>Dem aktuellen Level einen anderen Namen geben</translation>
    </message>
    <message>
        <source>Copy level to…</source>
        <translation>Level kopieren nach…</translation>
    </message>
    <message>
        <source>Copy the current level over another level slot</source>
        <translation>Den aktuellen Level über einen anderen Levelplatz kopieren</translation>
    </message>
    <message>
        <source>Swap with…</source>
        <translation>Tauschen mit…</translation>
    </message>
    <message>
        <source>Let the current level and another trade places</source>
        <translation>Den aktuellen Level mit einem anderen die Plätze tauschen lassen</translation>
    </message>
    <message>
        <source>Clear level</source>
        <translation>Level leeren</translation>
    </message>
    <message>
        <source>Empty the current level: walls around, floor inside, no objects</source>
        <translation>Den aktuellen Level leeren: Wände ringsum, Boden innen, keine Objekte</translation>
    </message>
    <message>
        <source>Rename level</source>
        <translation>Level umbenennen</translation>
    </message>
    <message>
        <source>Name of level %1 (up to 16 characters):</source>
        <translation>Name von Level %1 (bis zu 16 Zeichen):</translation>
    </message>
    <message>
        <source>Copy level to</source>
        <translation>Level kopieren nach</translation>
    </message>
    <message>
        <source>Copy level %1 over this level (Undo brings it back):</source>
        <translation>Level %1 über diesen Level kopieren (Rückgängig stellt ihn wieder her):</translation>
    </message>
    <message>
        <source>Level %1 is now a copy of level %2.</source>
        <translation>Level %1 ist jetzt eine Kopie von Level %2.</translation>
    </message>
    <message>
        <source>Swap with</source>
        <translation>Tauschen mit</translation>
    </message>
    <message>
        <source>Let level %1 trade places with:</source>
        <translation>Level %1 die Plätze tauschen lassen mit:</translation>
    </message>
    <message>
        <source>Levels %1 and %2 have traded places.</source>
        <translation>Die Level %1 und %2 haben die Plätze getauscht.</translation>
    </message>
    <message>
        <source>Level %1 was cleared; Undo brings it back.</source>
        <translation>Level %1 wurde geleert; Rückgängig stellt ihn wieder her.</translation>
    </message>
    <message>
        <source>Creating object lists...</source>
        <translation>Objektlisten werden erstellt...</translation>
    </message>
    <message>
        <source>Creating final image lists...</source>
        <translation>Bildlisten werden erstellt...</translation>
    </message>
    <message>
        <source>E&amp;xtra</source>
        <translation>E&amp;xtra</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Hint: the end screens are 80 x 25 text screens. Export a screen to a raw screen dump (RSD, 4000 bytes), change it with a text-mode screen editor that reads and writes raw 80 x 25 dumps, and import it again. The help of this page describes the format.</source>
        <translation>Hinweis: Die Endbildschirme sind Textbildschirme mit 80 x 25 Zeichen. Exportieren Sie einen Bildschirm als rohen Bildschirmabzug (RSD, 4000 Bytes), ändern Sie ihn mit einem Editor für Textbildschirme, der rohe 80-x-25-Abzüge liest und schreibt, und importieren Sie ihn wieder. Die Hilfe dieser Seite beschreibt das Format.</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>Bildschirm:</translation>
    </message>
    <message>
        <source>Export to RSD</source>
        <translation>Als RSD exportieren</translation>
    </message>
    <message>
        <source>Import from RSD</source>
        <translation>Aus RSD importieren</translation>
    </message>
    <message>
        <source>Add new screen</source>
        <translation>Neuen Bildschirm hinzufügen</translation>
    </message>
    <message>
        <source>Chunk:</source>
        <translation>Chunk:</translation>
    </message>
    <message>
        <source>Add new endart</source>
        <translation>Neue Endart hinzufügen</translation>
    </message>
    <message>
        <source>Edit endart</source>
        <translation>Endart bearbeiten</translation>
    </message>
    <message>
        <source>Hint: to record a demo, start the game with its debug-mode parameter ("goobers" for Wolfenstein 3D, "debugmode" for Spear Of Destiny) and hold the Tab key at the start-up screen until the game asks for the level to record. The game saves the recording as a file in its folder, which you can import here in place of a demo.</source>
        <translation>Hinweis: Um ein Demo aufzunehmen, starten Sie das Spiel mit seinem Parameter für den Debug-Modus („goobers“ für Wolfenstein 3D, „debugmode“ für Spear Of Destiny) und halten Sie am Startbildschirm die Tab-Taste, bis das Spiel nach dem aufzunehmenden Level fragt. Das Spiel speichert die Aufnahme als Datei in seinem Ordner; diese können Sie hier anstelle eines Demos importieren.</translation>
    </message>
    <message>
        <source>Demos:</source>
        <translation>Demos:</translation>
    </message>
    <message>
        <source>Import demo</source>
        <translation>Demo importieren</translation>
    </message>
    <message>
        <source>Font 0:</source>
        <translation>Schrift 0:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Font 1:</source>
        <translation>Schrift 1:</translation>
    </message>
    <message>
        <source>Hint: to change a font, export it to a WSF file, edit that file with an editor for WSF fonts and import it again. The help of this page describes the WSF format, so that you can also convert fonts of your own.</source>
        <translation>Hinweis: Um eine Schrift zu ändern, exportieren Sie sie in eine WSF-Datei, bearbeiten diese mit einem Editor für WSF-Schriften und importieren sie wieder. Die Hilfe dieser Seite beschreibt das WSF-Format, sodass Sie auch eigene Schriften umwandeln können.</translation>
    </message>
    <message>
        <source>the game's GFXV_xxx.H</source>
        <translation>der GFXV_xxx.H des Spiels</translation>
    </message>
    <message>
        <source>Please note that for IMAGES, the INDEX indicates the chunk-ID in the VGAGRAPH file. You have to use this ID when loading such an image in an ENDART text or in the game itself (ID-&gt;constant mapped in %1).</source>
        <translation>Bitte beachten: Bei BILDERN gibt der INDEX die Chunk-ID in der VGAGRAPH-Datei an. Diese ID brauchen Sie, wenn Sie ein solches Bild in einem ENDART-Text oder im Spiel selbst laden (ID-&gt;Konstante in %1).</translation>
    </message>
    <message>
        <source>Kills:</source>
        <translation>Gegner:</translation>
    </message>
    <message>
        <source>Secrets:</source>
        <translation>Geheimnisse:</translation>
    </message>
    <message>
        <source>Treasure:</source>
        <translation>Schätze:</translation>
    </message>
    <message>
        <source>Statics:</source>
        <translation>Statische:</translation>
    </message>
    <message>
        <source>Actors:</source>
        <translation>Figuren:</translation>
    </message>
    <message>
        <source>What the game counts when it loads the level: the end-of-level ratios are measured against these</source>
        <translation>Was das Spiel beim Laden des Levels zählt: Die Quoten am Levelende werden daran gemessen</translation>
    </message>
    <message>
        <source>Green: the player can reach the cell from the start; magenta: only through a push wall</source>
        <translation>Grün: Der Spieler erreicht das Feld vom Start aus; Magenta: nur durch eine Schiebewand</translation>
    </message>
    <message>
        <source>Hint: a raw IMF file can be made from a MIDI file with a separate MIDI-to-IMF converter; the help of this page tells how.</source>
        <translation>Hinweis: Eine rohe IMF-Datei lässt sich mit einem eigenen MIDI-nach-IMF-Umwandler aus einer MIDI-Datei machen; die Hilfe dieser Seite erklärt, wie.</translation>
    </message>
    <message>
        <source>Chunks in AUDIOT file:</source>
        <translation>Chunks der AUDIOT-Datei:</translation>
    </message>
    <message>
        <source>Please note: This file contains PC-Sounds, AdLib sounds AND IMF-Music!</source>
        <translation>Bitte beachten: Diese Datei enthält PC-Klänge, AdLib-Klänge UND IMF-Musik!</translation>
    </message>
    <message>
        <source>The type can't be auto-detected, but you'll run into trouble if you import a</source>
        <translation>Der Typ kann nicht automatisch erkannt werden, aber Sie bekommen Ärger, wenn Sie eine</translation>
    </message>
    <message>
        <source>MIDI-File to a positon where Wolf3D wants a RAW AdLib-sound.</source>
        <translation>MIDI-Datei an eine Stelle importieren, an der Wolf3D einen rohen AdLib-Klang erwartet.</translation>
    </message>
    <message>
        <source>You should _REALLY_ read the help for this function before you start to</source>
        <translation>Sie sollten _WIRKLICH_ die Hilfe zu dieser Funktion lesen, bevor Sie</translation>
    </message>
    <message>
        <source>import ANYTHING...!</source>
        <translation>IRGENDETWAS importieren...!</translation>
    </message>
    <message>
        <source>A quick hint: For normal, Music is &gt; 7 KBytes.</source>
        <translation>Ein kurzer Hinweis: Musik ist meist größer als 7 KBytes.</translation>
    </message>
    <message>
        <source>Play as:</source>
        <translation>Abspielen als:</translation>
    </message>
    <message>
        <source>Baby</source>
        <translation>Baby</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>North</source>
        <translation>Norden</translation>
    </message>
    <message>
        <source>East</source>
        <translation>Osten</translation>
    </message>
    <message>
        <source>South</source>
        <translation>Süden</translation>
    </message>
    <message>
        <source>West</source>
        <translation>Westen</translation>
    </message>
    <message>
        <source>Placeholders: {dir} the scratch folder with the game files, {level} the level (0 for the first), {episode} and {floor} (1-based, ten levels an episode), {difficulty} baby, easy, normal or hard, {ext} the game's extension. Arguments are split into words as a shell splits them; quote a word with blanks. "Also copy" lists other files of the game folder the engine needs (patterns separated by ";").

F9 uses the engine selected here.</source>
        <translation>Platzhalter: {dir} der Arbeitsordner mit den Spieldateien, {level} der Level (0 für den ersten), {episode} und {floor} (ab 1, zehn Level je Episode), {difficulty} baby, easy, normal oder hard, {ext} die Endung des Spiels. Die Argumente werden wie von einer Shell in Wörter geteilt; ein Wort mit Leerzeichen setzen Sie in Anführungszeichen. „Außerdem kopieren“ nennt weitere Dateien des Spielordners, die das Programm braucht (Muster durch „;“ getrennt).

F9 verwendet das hier gewählte Programm.</translation>
    </message>
    <message>
        <source>List of all chunks found in the VGAGRAPH file. This might be very useful for you if you want to create your own TC with additional images....</source>
        <translation>Liste aller Chunks der VGAGRAPH-Datei. Das kann sehr nützlich sein, wenn Sie eine eigene Total Conversion mit zusätzlichen Bildern bauen wollen....</translation>
    </message>
    <message>
        <source>Binary export/import is ONLY available for the types PALETTE and TEXT. Both only appear on Spear Of Destiny. Right-click a palette/text to export/import.</source>
        <translation>Binärer Export/Import gibt es NUR für die Typen PALETTE und TEXT. Beide kommen nur in Spear Of Destiny vor. Zum Exportieren/Importieren eine Palette/einen Text mit der rechten Maustaste anklicken.</translation>
    </message>
    <message>
        <source>Thank you, id software!
2002 10 years of Wolfenstein...
Without your sourcecode release, there'd be no Quorvik at all...</source>
        <translation>Danke, id software!
2002: 10 Jahre Wolfenstein...
Ohne die Freigabe eures Quelltexts gäbe es Quorvik gar nicht...</translation>
    </message>
    <message>
        <source>&amp;Do not show again</source>
        <translation>&amp;Nicht mehr zeigen</translation>
    </message>
    <message>
        <source>An editor for the data files of Wolfenstein 3D
and Spear Of Destiny.

Written by the Quorvik developers.</source>
        <translation>Ein Editor für die Datendateien von Wolfenstein 3D
und Spear Of Destiny.

Geschrieben von den Quorvik-Entwicklern.</translation>
    </message>
    <message>
        <source>Full database access: If you add some new walls/sprites, you can add their symbols here (see help !!!)</source>
        <translation>Voller Datenbankzugriff: Wenn Sie neue Wände/Sprites hinzufügen, können Sie hier ihre Symbole eintragen (siehe Hilfe !!!)</translation>
    </message>
    <message>
        <source>Export demo</source>
        <translation>Demo exportieren</translation>
    </message>
    <message>
        <source>Find and replace</source>
        <translation>Suchen und ersetzen</translation>
    </message>
    <message>
        <source>Walls and floor</source>
        <translation>Wände und Boden</translation>
    </message>
    <message>
        <source>&amp;Plane:</source>
        <translation>&amp;Ebene:</translation>
    </message>
    <message>
        <source>to</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>&amp;Codes:</source>
        <translation>&amp;Codes:</translation>
    </message>
    <message>
        <source>The selection</source>
        <translation>Die Auswahl</translation>
    </message>
    <message>
        <source>This level</source>
        <translation>Dieser Level</translation>
    </message>
    <message>
        <source>Every level</source>
        <translation>Jeder Level</translation>
    </message>
    <message>
        <source>&amp;In:</source>
        <translation>&amp;In:</translation>
    </message>
    <message>
        <source>&amp;Replace with:</source>
        <translation>E&amp;rsetzen durch:</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Replace &amp;all</source>
        <translation>&amp;Alle ersetzen</translation>
    </message>
    <message>
        <source>Level %1, X %2, Y %3: code %4</source>
        <translation>Level %1, X %2, Y %3: Code %4</translation>
    </message>
    <message>
        <source>%1 cells found; the first %2 are listed.</source>
        <translation>%1 Zellen gefunden; die ersten %2 sind aufgeführt.</translation>
    </message>
    <message>
        <source>%1 cells found.</source>
        <translation>%1 Zellen gefunden.</translation>
    </message>
    <message>
        <source>%1 cells changed in %2 levels; Undo takes back one level at a time.</source>
        <translation>%1 Zellen in %2 Leveln geändert; Rückgängig nimmt einen Level nach dem anderen zurück.</translation>
    </message>
    <message>
        <source>Find and replace…</source>
        <translation>Suchen und ersetzen…</translation>
    </message>
    <message>
        <source>Find a code or a range of codes and replace it, in the selection, the level or every level</source>
        <translation>Einen Code oder einen Bereich von Codes suchen und ersetzen, in der Auswahl, im Level oder in jedem Level</translation>
    </message>
    <message>
        <source>Grid and rulers</source>
        <translation>Gitter und Lineale</translation>
    </message>
    <message>
        <source>Show the cell grid and coordinates along the edges at 2× to 4×</source>
        <translation>Das Zellengitter und Koordinaten an den Rändern bei 2× bis 4× zeigen</translation>
    </message>
    <message>
        <source>X %1, Y %2</source>
        <translation>X %1, Y %2</translation>
    </message>
    <message>
        <source>Selection %1 × %2</source>
        <translation>Auswahl %1 × %2</translation>
    </message>
    <message>
        <source>There is not enough memory to read the game files.</source>
        <translation>Der Speicher reicht nicht, um die Spieldateien zu lesen.</translation>
    </message>
    <message>
        <source>A level name needs at least one character.</source>
        <translation>Ein Levelname braucht mindestens ein Zeichen.</translation>
    </message>
    <message>
        <source>A level name holds only the letters, digits, spaces and punctuation of plain ASCII.</source>
        <translation>Ein Levelname enthält nur die Buchstaben, Ziffern, Leerzeichen und Satzzeichen von einfachem ASCII.</translation>
    </message>
    <message>
        <source>A level name holds at most 16 characters; "%1" has %2.</source>
        <translation>Ein Levelname hat höchstens 16 Zeichen; „%1“ hat %2.</translation>
    </message>
    <message>
        <source>Unable to connect to Wolfenstein! Check the following:
-Don't put more than one version in a directory
-In a network, make sure you have access rights
-Some file(s) are missing</source>
        <translation>Verbindung zu Wolfenstein nicht möglich! Bitte prüfen:
-Nicht mehr als eine Version in einem Ordner
-Im Netzwerk: Zugriffsrechte vorhanden?
-Eine oder mehrere Dateien fehlen</translation>
    </message>
    <message>
        <source>Code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>Filter by text or code</source>
        <translation>Nach Text oder Code filtern</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Show each code's wall page or sprite beside its symbol</source>
        <translation>Zu jedem Code sein Wandbild oder Sprite neben dem Symbol zeigen</translation>
    </message>
    <message>
        <source>Minimap</source>
        <translation>Übersichtskarte</translation>
    </message>
    <message>
        <source>The whole level: click or drag to show that part in the map view</source>
        <translation>Der ganze Level: Klicken oder Ziehen zeigt diesen Teil in der Kartenansicht</translation>
    </message>
    <message>
        <source>Show the whole level beside the map, with the part in view framed</source>
        <translation>Den ganzen Level neben der Karte zeigen, den sichtbaren Teil umrahmt</translation>
    </message>
    <message>
        <source>Floors in the ceiling colour</source>
        <translation>Böden in der Deckenfarbe</translation>
    </message>
    <message>
        <source>In the textured view, draw the floor in the level's ceiling colour instead of the game's floor colour</source>
        <translation>In der Texturansicht den Boden in der Deckenfarbe des Levels statt in der Bodenfarbe des Spiels zeichnen</translation>
    </message>
    <message>
        <source>Any guard of this kind at any difficulty: every direction and difficulty code of the actor, in the objects plane</source>
        <translation>Jede Wache dieser Art auf jeder Schwierigkeitsstufe: alle Richtungs- und Schwierigkeitscodes des Gegners, in der Objektebene</translation>
    </message>
    <message>
        <source>&amp;Guard kind:</source>
        <translation>&amp;Wachenart:</translation>
    </message>
    <message>
        <source>None: the codes above</source>
        <translation>Keine: die Codes oben</translation>
    </message>
    <message>
        <source>%1 (code %2)</source>
        <translation>%1 (Code %2)</translation>
    </message>
    <message>
        <source>%1, any direction and difficulty (%2 codes)</source>
        <translation>%1, jede Richtung und Schwierigkeit (%2 Codes)</translation>
    </message>
    <message>
        <source>Arrow keys move the cell cursor, Space or Enter use the tool there, Shift and the arrows select</source>
        <translation>Pfeiltasten bewegen den Zellcursor, Leertaste oder Eingabe wenden dort das Werkzeug an, Umschalt mit den Pfeiltasten wählt aus</translation>
    </message>
</context>
<context>
    <name>TView3DDock</name>
    <message>
        <source>3D view</source>
        <translation>3D-Ansicht</translation>
    </message>
    <message>
        <source>Pixel exact</source>
        <translation>Pixelgenau</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glatt</translation>
    </message>
    <message>
        <source>Pixel exact: the game's 304 by 152 view in whole multiples; smooth: drawn at the dock's size</source>
        <translation>Pixelgenau: die 304 mal 152 Pixel große Ansicht des Spiels in ganzen Vielfachen; glatt: in der Größe des Fensters gezeichnet</translation>
    </message>
    <message>
        <source>Baby</source>
        <translation>Baby</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>Schwer</translation>
    </message>
    <message>
        <source>The difficulty whose actors appear</source>
        <translation>Der Schwierigkeitsgrad, dessen Gegner erscheinen</translation>
    </message>
    <message>
        <source>Player start</source>
        <translation>Startpunkt</translation>
    </message>
    <message>
        <source>Look from the level's player start</source>
        <translation>Vom Startpunkt des Levels aus blicken</translation>
    </message>
    <message>
        <source>Arrows or W A S D walk, Alt or Q and E strafe, right button turns, Space opens doors; drag the marker on the map or the tip of its cone</source>
        <translation>Pfeiltasten oder W A S D gehen, Alt oder Q und E seitwärts, rechte Taste dreht, Leertaste öffnet Türen; die Markierung auf der Karte oder die Spitze ihres Kegels ziehen</translation>
    </message>
</context>
<context>
    <name>TView3DView</name>
    <message>
        <source>No game connected</source>
        <translation>Kein Spiel verbunden</translation>
    </message>
</context>
</TS>
