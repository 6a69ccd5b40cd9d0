<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>ATLayerPanel</name>
    <message>
        <source>Layer Color</source>
        <translation>Ebenenfarbe</translation>
    </message>
    <message>
        <source>Duplicate Layer</source>
        <translation>Ebene duplizieren</translation>
    </message>
    <message>
        <source>Delete Layer</source>
        <translation>Ebene löschen</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
</context>
<context>
    <name>ATTrackContent</name>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Scene FX</source>
        <translation>Szenen-FX</translation>
    </message>
    <message>
        <source>Wind + FX</source>
        <translation>Wind + FX</translation>
    </message>
    <message>
        <source>Delete Clip Change</source>
        <translation>Clip-Änderung löschen</translation>
    </message>
    <message>
        <source>Delete Sound</source>
        <translation>Ton löschen</translation>
    </message>
</context>
<context>
    <name>AboutPopup</name>
    <message>
        <source>About Vellumkin</source>
        <translation>Über Vellumkin</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Lizenzen von Drittanbietern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>About dialog with product information and third-party license details.</source>
        <translation>Info-Dialog mit Produktinformationen und Lizenzangaben zu Drittanbieter-Komponenten.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License v3 or later; it comes with no warranty.</source>
        <translation>Freie Software unter der GNU General Public License v3 oder neuer; ohne jegliche Gewährleistung.</translation>
    </message>
    <message>
        <source>Vellumkin License</source>
        <translation>Vellumkin-Lizenz</translation>
    </message>
    <message>
        <source>Open the Vellumkin license file.</source>
        <translation>Die Lizenzdatei von Vellumkin öffnen.</translation>
    </message>
    <message>
        <source>Third Party License Files</source>
        <translation>Lizenzdateien von Drittanbietern</translation>
    </message>
    <message>
        <source>Open the folder containing third-party license files.</source>
        <translation>Den Ordner mit den Lizenzdateien von Drittanbietern öffnen.</translation>
    </message>
    <message>
        <source>Vellumkin uses several open-source components. See the &quot;Third-Party Licenses&quot; tab for full attributions and license text.</source>
        <translation>Vellumkin verwendet mehrere Open-Source-Komponenten. Vollständige Nennungen und Lizenztexte finden Sie auf der Registerkarte „Lizenzen von Drittanbietern“.</translation>
    </message>
    <message>
        <source>Vellumkin includes the following third-party components. Select a component to view its license and details.</source>
        <translation>Vellumkin enthält die folgenden Komponenten von Drittanbietern. Wählen Sie eine Komponente, um ihre Lizenz und Details anzuzeigen.</translation>
    </message>
    <message>
        <source>Qt is dynamically linked, so users may replace the Qt libraries. LGPL v3 incorporates GPL v3 (see /usr/share/common-licenses/GPL-3). The source code of Qt %1 is available at https://download.qt.io/archive/qt/%2/%1/single/.</source>
        <translation>Qt ist dynamisch gelinkt, sodass Benutzer die Qt-Bibliotheken ersetzen können. Die LGPL v3 schließt die GPL v3 ein (siehe /usr/share/common-licenses/GPL-3). Der Quellcode von Qt %1 ist unter https://download.qt.io/archive/qt/%2/%1/single/ erhältlich.</translation>
    </message>
    <message>
        <source>Cross-platform application framework: UI, multimedia, and OpenGL.</source>
        <translation>Plattformübergreifendes Anwendungs-Framework: Benutzeroberfläche, Multimedia und OpenGL.</translation>
    </message>
    <message>
        <source>2D rigid-body physics simulation.</source>
        <translation>2D-Physiksimulation starrer Körper.</translation>
    </message>
    <message>
        <source>Polygon clipping and offsetting for vector shapes.</source>
        <translation>Polygon-Beschneidung und -Versatz für Vektorformen.</translation>
    </message>
    <message>
        <source>Constrained Delaunay triangulation for fill, collider and skin meshes.</source>
        <translation>Eingeschränkte Delaunay-Triangulierung für Füllungs-, Kollisions- und Skinning-Gitter.</translation>
    </message>
    <message>
        <source>CGAL&apos;s triangulation packages are licensed under the GPL v3 or later and its support library under the LGPL v3 or later; this is one reason Vellumkin as a whole is licensed under the GPL v3 or later.</source>
        <translation>Die Triangulierungspakete von CGAL stehen unter der GPL v3 oder später und die zugehörige Hilfsbibliothek unter der LGPL v3 oder später; dies ist ein Grund, warum Vellumkin als Ganzes unter der GPL v3 oder später lizenziert ist.</translation>
    </message>
    <message>
        <source>Sparse linear solves for skin meshes.</source>
        <translation>Lösen dünnbesetzter linearer Gleichungssysteme für Skinning-Gitter.</translation>
    </message>
    <message>
        <source>Data compression (PNG, PSD layers and file I/O).</source>
        <translation>Datenkompression (PNG, PSD-Ebenen und Datei-E/A).</translation>
    </message>
    <message>
        <source>Image processing for stop-motion capture.</source>
        <translation>Bildverarbeitung für die Stop-Motion-Aufnahme.</translation>
    </message>
    <message>
        <source>Only the core and imgproc modules are used. OpenCV is dynamically linked, so users may replace the OpenCV libraries.</source>
        <translation>Nur die Module core und imgproc werden verwendet. OpenCV ist dynamisch gelinkt, sodass Benutzer die OpenCV-Bibliotheken ersetzen können.</translation>
    </message>
    <message>
        <source>JPEG decode and encode for camera live-view frames.</source>
        <translation>JPEG-Dekodierung und -Kodierung für Live-Ansicht-Bilder der Kamera.</translation>
    </message>
    <message>
        <source>Based in part on the work of the Independent JPEG Group.</source>
        <translation>Teilweise basierend auf der Arbeit der Independent JPEG Group.</translation>
    </message>
    <message>
        <source>Reading and writing sound files (WAV, MP3, FLAC, Ogg).</source>
        <translation>Lesen und Schreiben von Tondateien (WAV, MP3, FLAC, Ogg).</translation>
    </message>
    <message>
        <source>Dynamically linked, so users may replace the library.</source>
        <translation>Dynamisch gelinkt, sodass Benutzer die Bibliothek ersetzen können.</translation>
    </message>
    <message>
        <source>Time-preserving pitch shifting for sound keyframe effects.</source>
        <translation>Zeiterhaltende Tonhöhenverschiebung für Ton-Schlüsselbild-Effekte.</translation>
    </message>
    <message>
        <source>Game-controller input for motion drives.</source>
        <translation>Gamepad-Eingabe für Bewegungssteuerungen.</translation>
    </message>
    <message>
        <source>DSLR tethered capture and live view.</source>
        <translation>Kabelgebundene DSLR-Aufnahme (Tethering) und Live-Ansicht.</translation>
    </message>
    <message>
        <source>Reading GLB motion for the built-in pose and action library.</source>
        <translation>Lesen von GLB-Bewegungen für die integrierte Posen- und Aktionsbibliothek.</translation>
    </message>
    <message>
        <source>Includes JSON for Modern C++ (MIT License).</source>
        <translation>Enthält JSON for Modern C++ (MIT-Lizenz).</translation>
    </message>
    <message>
        <source>Video decode for Import Video, and MP4 and GIF export.</source>
        <translation>Videodekodierung für „Video importieren“ sowie MP4- und GIF-Export.</translation>
    </message>
    <message>
        <source>Run as the separate ffmpeg and ffprobe programs of the system and invoked via QProcess; not linked. The system&apos;s build includes GPL components (such as x264), which makes those programs GPL v2 or later.</source>
        <translation>Wird als die separaten Programme ffmpeg und ffprobe des Systems über QProcess aufgerufen; nicht gelinkt. Der Build des Systems enthält GPL-Komponenten (etwa x264), wodurch diese Programme unter der GPL v2 oder später stehen.</translation>
    </message>
    <message>
        <source>User interface typeface.</source>
        <translation>Schrift der Benutzeroberfläche.</translation>
    </message>
    <message>
        <source>Bundled from the system&apos;s Inter font files.</source>
        <translation>Aus den Inter-Schriftdateien des Systems übernommen.</translation>
    </message>
    <message>
        <source>License:</source>
        <translation>Lizenz:</translation>
    </message>
    <message>
        <source>Used for:</source>
        <translation>Verwendet für:</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <source>License text unavailable.</source>
        <translation>Lizenztext nicht verfügbar.</translation>
    </message>
    <message>
        <source>English speech recognition for Apply Lip Sync.</source>
        <translation>Englische Spracherkennung für „Lippensynchronisation anwenden“.</translation>
    </message>
    <message>
        <source>With SphinxBase, linked into the separate vellumkin-lipsync analyzer that the program runs; it reads the system&apos;s US English model.</source>
        <translation>Mit SphinxBase, gelinkt in das separate Analyseprogramm vellumkin-lipsync, das das Programm ausführt; es liest das US-englische Modell des Systems.</translation>
    </message>
</context>
<context>
    <name>AdvancedTimeline</name>
    <message>
        <source>Advanced Timeline</source>
        <translation>Erweiterte Zeitleiste</translation>
    </message>
    <message>
        <source>Advanced multi-layer timeline view.</source>
        <translation>Erweiterte Zeitleistenansicht mit mehreren Ebenen.</translation>
    </message>
    <message>
        <source>Add Content Layer</source>
        <translation>Inhaltsebene hinzufügen</translation>
    </message>
    <message>
        <source>Adjust frame width</source>
        <translation>Bildbreite anpassen</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Automatic updates are not available in this build. Vellumkin is updated together with your system&apos;s packages.</source>
        <translation>Automatische Updates sind in dieser Version nicht verfügbar. Vellumkin wird zusammen mit den Paketen Ihres Systems aktualisiert.</translation>
    </message>
</context>
<context>
    <name>AssetBrowser</name>
    <message>
        <source>Audio Library</source>
        <translation>Audiobibliothek</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, recording, and organizing audio assets.</source>
        <translation>Dialog zum Durchsuchen, Importieren, Laden, Aufnehmen und Ordnen von Audiodateien.</translation>
    </message>
    <message>
        <source>Audio search</source>
        <translation>Audiosuche</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio categories</source>
        <translation>Audiokategorien</translation>
    </message>
    <message>
        <source>Show Audio Folder</source>
        <translation>Audioordner anzeigen</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the sounds to another category.</source>
        <translation>Nur leere Kategorien können gelöscht werden.
Verschieben Sie die Sounds in eine andere Kategorie, um die Kategorie zu löschen.</translation>
    </message>
    <message>
        <source>Background Library</source>
        <translation>Hintergrundbibliothek</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, and organizing background assets.</source>
        <translation>Dialog zum Durchsuchen, Importieren, Laden und Ordnen von Hintergründen.</translation>
    </message>
    <message>
        <source>Background search</source>
        <translation>Hintergrundsuche</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Hintergründe</translation>
    </message>
    <message>
        <source>Background categories</source>
        <translation>Hintergrundkategorien</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Bibliotheksordner anzeigen</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the backgrounds to another category.</source>
        <translation>Nur leere Kategorien können gelöscht werden.
Verschieben Sie die Hintergründe in eine andere Kategorie, um die Kategorie zu löschen.</translation>
    </message>
    <message>
        <source>Figure Library</source>
        <translation>Figurenbibliothek</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, and organizing figure library items.</source>
        <translation>Dialog zum Durchsuchen, Importieren und Ordnen von Bibliotheksfiguren.</translation>
    </message>
    <message>
        <source>Figure search</source>
        <translation>Figurensuche</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Figure categories</source>
        <translation>Figurenkategorien</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the figure to another category.</source>
        <translation>Nur leere Kategorien können gelöscht werden.
Verschieben Sie die Figur in eine andere Kategorie, um die Kategorie zu löschen.</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Neue Kategorie</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>That category name cannot be used.</source>
        <translation>Dieser Kategoriename kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Diese Kategorie gibt es bereits.</translation>
    </message>
    <message>
        <source>The category folder %1 could not be made.</source>
        <translation>Der Kategorieordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Unable to delete default categories.</source>
        <translation>Standardkategorien können nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?
</source>
        <translation>Möchten Sie diese Kategorie wirklich löschen?
</translation>
    </message>
    <message>
        <source>The category folder %1 could not be deleted.</source>
        <translation>Der Kategorieordner %1 konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to rename default categories.</source>
        <translation>Standardkategorien können nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Unable to move included figures.</source>
        <translation>Die enthaltenen Figuren konnten nicht verschoben werden.</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>The category folder %1 holds files the library does not show.
To delete the category, remove them from the folder first.</source>
        <translation>Der Kategorieordner %1 enthält Dateien, die die Bibliothek nicht zeigt.
Um die Kategorie zu löschen, entfernen Sie sie zuerst aus dem Ordner.</translation>
    </message>
    <message>
        <source>A name may hold only the letters A to Z, digits, &quot;_&quot; and spaces.</source>
        <translation>Ein Name darf nur die Buchstaben A bis Z, Ziffern, „_“ und Leerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Unable to rename the category.</source>
        <translation>Die Kategorie konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Unable to move the file.</source>
        <translation>Die Datei konnte nicht verschoben werden.</translation>
    </message>
</context>
<context>
    <name>AssetCategoryList</name>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>AudioItem</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Use This Sound.</source>
        <translation>Diesen Ton verwenden.</translation>
    </message>
    <message>
        <source>Use this sound</source>
        <translation>Diesen Ton verwenden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Ton stoppen</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>%1 abspielen</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>%1 stoppen</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>%1 verwenden</translation>
    </message>
</context>
<context>
    <name>AudioLibrary</name>
    <message>
        <source>Sound Files(*.wav *.mp3)</source>
        <translation>Tondateien(*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Audio aufnehmen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Add more sounds to the audio library.</source>
        <translation>Weitere Töne zur Audiobibliothek hinzufügen.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Load an audio file directly into the frame.</source>
        <translation>Eine Audiodatei direkt in das Bild laden.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Der Ton kann nicht abgespielt werden: Es wurde kein Tonausgabegerät gefunden.</translation>
    </message>
    <message>
        <source>Add Sounds</source>
        <translation>Töne hinzufügen</translation>
    </message>
    <message>
        <source>Add Sound</source>
        <translation>Ton hinzufügen</translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>Der Zielordner enthält bereits eine Datei namens %1.</translation>
    </message>
    <message>
        <source>The sound %1 could not be copied into the audio folder %2.</source>
        <translation>Der Ton %1 konnte nicht in den Audioordner %2 kopiert werden.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Möchten Sie dieses Element wirklich löschen?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Namen wählen</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>The sound %1 is already in the audio library.</source>
        <translation>Der Ton %1 ist bereits in der Audiobibliothek.</translation>
    </message>
    <message>
        <source>The sound %1 cannot be played:
%2</source>
        <translation>Der Ton %1 kann nicht abgespielt werden:
%2</translation>
    </message>
    <message>
        <source>the file could not be decoded.</source>
        <translation>die Datei konnte nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>%1 is neither an MP3 nor a WAV file.</source>
        <translation>%1 ist weder eine MP3- noch eine WAV-Datei.</translation>
    </message>
    <message>
        <source>%1 converts to a sound without samples: nothing was added.</source>
        <translation>%1 ergibt nach der Umwandlung einen Ton ohne Samples: Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Die Datei konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>AudioRecordingPopup</name>
    <message>
        <source>Audio Recording</source>
        <translation>Audioaufnahme</translation>
    </message>
    <message>
        <source>Save and Insert</source>
        <translation>Speichern und einfügen</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Gerät: </translation>
    </message>
    <message>
        <source>Sample rate: </source>
        <translation>Abtastrate: </translation>
    </message>
    <message>
        <source>Sample format: </source>
        <translation>Sampleformat: </translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Mono 8-Bits</source>
        <translation>Mono 8 Bit</translation>
    </message>
    <message>
        <source>Stereo 8-Bits</source>
        <translation>Stereo 8 Bit</translation>
    </message>
    <message>
        <source>Mono 16-Bits</source>
        <translation>Mono 16 Bit</translation>
    </message>
    <message>
        <source>Stereo 16-Bits</source>
        <translation>Stereo 16 Bit</translation>
    </message>
    <message>
        <source>Audio input device to record</source>
        <translation>Audio-Eingabegerät für die Aufnahme</translation>
    </message>
    <message>
        <source>Sample rate (44.1 kHz = CD)</source>
        <translation>Abtastrate (44,1 kHz = CD)</translation>
    </message>
    <message>
        <source>Channels and bits per sample</source>
        <translation>Kanäle und Bits pro Sample</translation>
    </message>
    <message>
        <source>Save recording and add it to the current frame.</source>
        <translation>Aufnahme speichern und dem aktuellen Bild hinzufügen.</translation>
    </message>
    <message>
        <source>Start or stop recording</source>
        <translation>Aufnahme starten oder stoppen</translation>
    </message>
    <message>
        <source>Play or stop the current recording</source>
        <translation>Aktuelle Aufnahme abspielen oder stoppen</translation>
    </message>
    <message>
        <source>Pause or resume recording</source>
        <translation>Aufnahme anhalten oder fortsetzen</translation>
    </message>
    <message>
        <source>Pause or resume playback</source>
        <translation>Wiedergabe anhalten oder fortsetzen</translation>
    </message>
    <message>
        <source>Refresh list of connected audio input devices</source>
        <translation>Liste der angeschlossenen Audio-Eingabegeräte aktualisieren</translation>
    </message>
    <message>
        <source>Dialog for recording audio, reviewing it, and inserting it into the current frame.</source>
        <translation>Dialog zum Aufnehmen und Anhören von Audio und zum Einfügen in das aktuelle Bild.</translation>
    </message>
    <message>
        <source>The audio input could not be opened. Check that it is connected and enabled in the system&apos;s sound settings.</source>
        <translation>Der Audioeingang konnte nicht geöffnet werden. Prüfen Sie, ob er angeschlossen und in den Toneinstellungen des Systems aktiviert ist.</translation>
    </message>
    <message>
        <source>The microphone gave no sound. Check that it is connected, enabled and not muted in the system&apos;s sound settings.</source>
        <translation>Das Mikrofon liefert keinen Ton. Prüfen Sie, ob es angeschlossen, aktiviert und in den Toneinstellungen des Systems nicht stummgeschaltet ist.</translation>
    </message>
    <message>
        <source>The recording stopped at the largest size a WAV file can hold.
What was recorded until then is kept.</source>
        <translation>Die Aufnahme wurde bei der größten Länge angehalten, die eine WAV-Datei fassen kann.
Das bis dahin Aufgenommene bleibt erhalten.</translation>
    </message>
    <message>
        <source>The recording stopped because its file could not be written (is the disk full?).
What was recorded until then is kept.</source>
        <translation>Die Aufnahme wurde angehalten, weil ihre Datei nicht geschrieben werden konnte (ist der Datenträger voll?).
Das bis dahin Aufgenommene bleibt erhalten.</translation>
    </message>
    <message>
        <source>The microphone stopped giving sound, so the recording stopped.
What was recorded until then is kept.</source>
        <translation>Das Mikrofon liefert keinen Ton mehr, daher wurde die Aufnahme angehalten.
Das bis dahin Aufgenommene bleibt erhalten.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Der Ton kann nicht abgespielt werden: Es wurde kein Tonausgabegerät gefunden.</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1</source>
        <translation>Die WAV-Datei konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
The folder %1 could not be created.</source>
        <translation>Die WAV-Datei konnte nicht gespeichert werden:
Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1 is already taken, and the take could not be renamed: %2</source>
        <translation>Die WAV-Datei konnte nicht gespeichert werden:
%1 ist bereits vergeben, und die Aufnahme konnte nicht umbenannt werden: %2</translation>
    </message>
</context>
<context>
    <name>BackgroundItem</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>Backgrounds</name>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Bilddateien(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Möchten Sie dieses Element wirklich löschen?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Namen wählen</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>Der Zielordner enthält bereits eine Datei namens %1.</translation>
    </message>
    <message>
        <source>The picture %1 could not be copied into the background folder %2.</source>
        <translation>Das Bild %1 konnte nicht in den Hintergrundordner %2 kopiert werden.</translation>
    </message>
    <message>
        <source>The picture %1 is already in the background library.</source>
        <translation>Das Bild %1 ist bereits in der Hintergrundbibliothek.</translation>
    </message>
    <message>
        <source>Add more backgrounds to the backgrounds library.</source>
        <translation>Weitere Hintergründe zur Hintergrundbibliothek hinzufügen.</translation>
    </message>
    <message>
        <source>Load a background file directly into the scene.</source>
        <translation>Eine Hintergrunddatei direkt in die Szene laden.</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Hintergründe</translation>
    </message>
    <message>
        <source>The picture %1 could not be made the background.

%2</source>
        <translation>Das Bild %1 konnte nicht zum Hintergrund gemacht werden.

%2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read: it was not added to the background library.</source>
        <translation>Das Bild %1 kann nicht gelesen werden: Es wurde der Hintergrundbibliothek nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Die Datei konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>BigLibrary</name>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Add more figures to the library.</source>
        <translation>Weitere Figuren zur Bibliothek hinzufügen.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Bibliotheksdatei importieren</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Nicht zur Bibliothek hinzugefügt:
%1</translation>
    </message>
    <message>
        <source>Add Items</source>
        <translation>Elemente hinzufügen</translation>
    </message>
    <message>
        <source>Library Items (*.vklib)</source>
        <translation>Bibliothekselemente (*.vklib)</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>Die enthaltenen Figuren konnten nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Namen wählen</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
</context>
<context>
    <name>BloomFxWidget</name>
    <message>
        <source>Bloom</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Limit overflow</source>
        <translation>Überlauf begrenzen</translation>
    </message>
    <message>
        <source>Keep the bloom inside the figure instead of spreading past the edge.</source>
        <translation>Den Bloom innerhalb der Figur halten, statt ihn über den Rand hinaus auszubreiten.</translation>
    </message>
</context>
<context>
    <name>BlurFxWidget</name>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Blur type</source>
        <translation>Weichzeichnungsart</translation>
    </message>
    <message>
        <source>Gaussian
Directional
Radial
Spin</source>
        <translation>Gauß
Gerichtet
Radial
Drehung</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Mitte X</translation>
    </message>
    <message>
        <source>Horizontal origin, as a percent of the figure</source>
        <translation>Horizontaler Ursprung, in Prozent der Figur</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Mitte Y</translation>
    </message>
    <message>
        <source>Vertical origin, as a percent of the figure</source>
        <translation>Vertikaler Ursprung, in Prozent der Figur</translation>
    </message>
</context>
<context>
    <name>BrushStripRowWidget</name>
    <message>
        <source>Add or remove favorite</source>
        <translation>Favorit hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Drag to reorder. Right-click for preset actions.</source>
        <translation>Ziehen zum Umsortieren. Rechtsklick für Vorgabe-Aktionen.</translation>
    </message>
</context>
<context>
    <name>Canon</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>AC Power</source>
        <translation>Netzbetrieb</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The picture from the camera could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Das Bild der Kamera konnte nicht nach „%1“ geschrieben werden. Prüfen Sie, ob auf dem Datenträger Platz ist und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is in use by another program. Close that program (or unmount the camera) and try again.</source>
        <translation>Die Kamera „%1“ wird von einem anderen Programm verwendet. Schließen Sie dieses Programm (oder hängen Sie die Kamera aus) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; from the camera could not be read. Please try again.</source>
        <translation>Das Bild „%1“ der Kamera konnte nicht gelesen werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>it did not take back the shutter speed for the picture (%1)</source>
        <translation>sie hat die Verschlusszeit für das Bild nicht wieder übernommen (%1)</translation>
    </message>
    <message>
        <source>it is busy</source>
        <translation>sie ist beschäftigt</translation>
    </message>
    <message>
        <source>it does not support this</source>
        <translation>sie unterstützt dies nicht</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>das Gerät ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>sie hat nicht reagiert</translation>
    </message>
    <message>
        <source>camera error 0x%1</source>
        <translation>Kamerafehler 0x%1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; from the camera was not taken: its name is not that of a picture. Please try again.</source>
        <translation>Die Datei „%1“ der Kamera wurde nicht übernommen: Ihr Name ist nicht der eines Bildes. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>CanonLabels</name>
    <message>
        <source>Auto: Ambience Priority</source>
        <translation>Auto: Priorität Umgebung</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Tageslicht</translation>
    </message>
    <message>
        <source>Cloudy</source>
        <translation>Bewölkt</translation>
    </message>
    <message>
        <source>Tungsten</source>
        <translation>Kunstlicht</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Leuchtstofflampe</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Farbtemperatur</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Benutzerdefiniert 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Benutzerdefiniert 2</translation>
    </message>
    <message>
        <source>Custom 3</source>
        <translation>Benutzerdefiniert 3</translation>
    </message>
    <message>
        <source>Manual 2</source>
        <translation>Manuell 2</translation>
    </message>
    <message>
        <source>Manual 3</source>
        <translation>Manuell 3</translation>
    </message>
    <message>
        <source>Manual 4</source>
        <translation>Manuell 4</translation>
    </message>
    <message>
        <source>Manual 5</source>
        <translation>Manuell 5</translation>
    </message>
    <message>
        <source>Custom 4</source>
        <translation>Benutzerdefiniert 4</translation>
    </message>
    <message>
        <source>Custom 5</source>
        <translation>Benutzerdefiniert 5</translation>
    </message>
    <message>
        <source>Auto: White Priority</source>
        <translation>Auto: Priorität Weiß</translation>
    </message>
    <message>
        <source>User 1</source>
        <translation>Benutzer 1</translation>
    </message>
    <message>
        <source>User 2</source>
        <translation>Benutzer 2</translation>
    </message>
    <message>
        <source>User 3</source>
        <translation>Benutzer 3</translation>
    </message>
    <message>
        <source>Computer 1</source>
        <translation>Computer 1</translation>
    </message>
    <message>
        <source>Computer 2</source>
        <translation>Computer 2</translation>
    </message>
    <message>
        <source>Computer 3</source>
        <translation>Computer 3</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Porträt</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landschaft</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Faithful</source>
        <translation>Natürlich</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrom</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Fine Detail</source>
        <translation>Feindetail</translation>
    </message>
</context>
<context>
    <name>ChangeResPopup</name>
    <message>
        <source>Scene Resolution</source>
        <translation>Szenenauflösung</translation>
    </message>
    <message>
        <source>Please enter a valid size.</source>
        <translation>Bitte geben Sie eine gültige Größe ein.</translation>
    </message>
    <message>
        <source>Please choose dimensions larger than 100.</source>
        <translation>Bitte wählen Sie Abmessungen größer als 100.</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Breite: </translation>
    </message>
    <message>
        <source>Height: </source>
        <translation>Höhe: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CharacterPanel</name>
    <message>
        <source>Switch character. Click the name to rename.</source>
        <translation>Charakter wechseln. Zum Umbenennen auf den Namen klicken.</translation>
    </message>
    <message>
        <source>Character name</source>
        <translation>Charaktername</translation>
    </message>
    <message>
        <source>Character options</source>
        <translation>Charakteroptionen</translation>
    </message>
    <message>
        <source>Add to Frame</source>
        <translation>Zum Bild hinzufügen</translation>
    </message>
    <message>
        <source>Place visible clips on the Animation frame you were on</source>
        <translation>Sichtbare Clips auf dem Animationsbild platzieren, auf dem Sie zuletzt waren</translation>
    </message>
    <message>
        <source>Add a blank clip to this character</source>
        <translation>Diesem Charakter einen leeren Clip hinzufügen</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Neuer Clip</translation>
    </message>
    <message>
        <source>Humanoid Rig</source>
        <translation>Humanoides Rig</translation>
    </message>
    <message>
        <source>Add clips from the selected figure</source>
        <translation>Clips aus der ausgewählten Figur hinzufügen</translation>
    </message>
    <message>
        <source>From Figure</source>
        <translation>Aus Figur</translation>
    </message>
    <message>
        <source>Import a Photoshop file as clips</source>
        <translation>Eine Photoshop-Datei als Clips importieren</translation>
    </message>
    <message>
        <source>Import Photoshop</source>
        <translation>Photoshop importieren</translation>
    </message>
    <message>
        <source>Remove the selected clip from this character</source>
        <translation>Ausgewählten Clip aus diesem Charakter entfernen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Add clips here, then Add to Frame to place them on the Animation timeline.</source>
        <translation>Fügen Sie hier Clips hinzu und platzieren Sie sie dann mit „Zum Bild hinzufügen“ auf der Animations-Zeitleiste.</translation>
    </message>
    <message>
        <source>New Character…</source>
        <translation>Neuer Charakter…</translation>
    </message>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Gesperrt – kann auf der Arbeitsfläche nicht bearbeitet oder ausgewählt werden.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>Der aktive Clip bleibt sichtbar, während Sie ihn bearbeiten.</translation>
    </message>
    <message>
        <source>Add a humanoid clip set (head, torso, arms, and legs)</source>
        <translation>Einen humanoiden Clip-Satz hinzufügen (Kopf, Rumpf, Arme und Beine)</translation>
    </message>
    <message>
        <source>This character already has a humanoid clip set</source>
        <translation>Dieser Charakter hat bereits einen humanoiden Clip-Satz</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Photoshop-Datei importieren</translation>
    </message>
    <message>
        <source>Photoshop Files (*.psd *.psb)</source>
        <translation>Photoshop-Dateien (*.psd *.psb)</translation>
    </message>
    <message>
        <source>Duplicate Character</source>
        <translation>Charakter duplizieren</translation>
    </message>
    <message>
        <source>Delete Character</source>
        <translation>Charakter löschen</translation>
    </message>
    <message>
        <source>this character</source>
        <translation>diesen Charakter</translation>
    </message>
    <message>
        <source>Delete “%1”? Figures already on the Animation timeline are kept.</source>
        <translation>„%1“ löschen? Figuren, die schon auf der Animations-Zeitleiste liegen, bleiben erhalten.</translation>
    </message>
</context>
<context>
    <name>CharacterPartListWidget</name>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Gesperrt – kann auf der Arbeitsfläche nicht bearbeitet oder ausgewählt werden.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>Der aktive Clip bleibt sichtbar, während Sie ihn bearbeiten.</translation>
    </message>
</context>
<context>
    <name>ChromaKeyFxWidget</name>
    <message>
        <source>Chroma Key</source>
        <translation>Chroma-Key</translation>
    </message>
    <message>
        <source>Key Color</source>
        <translation>Key-Farbe</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Key-Farbe aus der Ansicht oder der Oberfläche aufnehmen.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Weichheit</translation>
    </message>
</context>
<context>
    <name>ChromaSceneFxWidget</name>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Chromatische Aberration</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>ClipHandlesTool</name>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
</context>
<context>
    <name>ColorAdjustSceneFxWidget</name>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Brightness in photographic stops.</source>
        <translation>Helligkeit in fotografischen Blendenstufen.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Lifts or lowers the whole picture.</source>
        <translation>Hebt oder senkt das ganze Bild.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Spreads the picture away from middle gray.</source>
        <translation>Spreizt das Bild weg vom mittleren Grau.</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Brightens or darkens the midtones.</source>
        <translation>Hellt die Mitteltöne auf oder dunkelt sie ab.</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Tiefen</translation>
    </message>
    <message>
        <source>Lifts or crushes the dark parts.</source>
        <translation>Hebt die dunklen Bereiche an oder drückt sie ab.</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Lifts or pulls down the bright parts.</source>
        <translation>Hebt die hellen Bereiche an oder senkt sie ab.</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Warmer toward yellow, cooler toward blue.</source>
        <translation>Wärmer Richtung Gelb, kühler Richtung Blau.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tönung</translation>
    </message>
    <message>
        <source>Shifts between green and magenta.</source>
        <translation>Verschiebt zwischen Grün und Magenta.</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Rotates every color around the wheel, in degrees.</source>
        <translation>Dreht jede Farbe um den Farbkreis, in Grad.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Color intensity. All the way down is black and white.</source>
        <translation>Farbintensität. Ganz nach unten ergibt Schwarzweiß.</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Boosts the quieter colors and leaves the ones that are already strong.</source>
        <translation>Verstärkt die schwächeren Farben und lässt die bereits kräftigen unverändert.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblassen</translation>
    </message>
    <message>
        <source>Lifts the blacks toward a washed film gray.</source>
        <translation>Hebt das Schwarz zu einem ausgewaschenen Filmgrau an.</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Split-Toning</translation>
    </message>
    <message>
        <source>Warms the highlights and cools the shadows. The other direction swaps that.</source>
        <translation>Wärmt die Lichter und kühlt die Tiefen. Die andere Richtung kehrt das um.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>How strongly the grade is mixed over the frame.</source>
        <translation>Wie stark die Farbkorrektur über das Bild gemischt wird.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutral</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Schwarz &amp; Weiß</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Warm</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Kühl</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Lebendig</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
    <message>
        <source>Faded</source>
        <translation>Verblasst</translation>
    </message>
    <message>
        <source>Bleach</source>
        <translation>Bleichbad</translation>
    </message>
    <message>
        <source>Cinematic</source>
        <translation>Filmisch</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Farbanpassung</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorgabe</translation>
    </message>
    <message>
        <source>A starting grade. The sliders stay editable.</source>
        <translation>Eine Ausgangskorrektur. Die Regler bleiben einstellbar.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>ColorPaletteStore</name>
    <message>
        <source>Essentials</source>
        <translation>Grundfarben</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Your palettes could not be saved: %1 could not be read nor set aside, and saving would write over the palettes it holds.</source>
        <translation>Ihre Paletten konnten nicht gespeichert werden: %1 konnte weder gelesen noch beiseitegelegt werden, und beim Speichern würden die darin enthaltenen Paletten überschrieben.</translation>
    </message>
    <message>
        <source>Its folder could not be created.</source>
        <translation>Der Ordner dafür konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Your palettes could not be saved to %1.
%2</source>
        <translation>Ihre Paletten konnten nicht in %1 gespeichert werden.
%2</translation>
    </message>
    <message>
        <source>Palettes</source>
        <translation>Paletten</translation>
    </message>
    <message>
        <source>%1

Palette changes are kept only until Vellumkin closes.</source>
        <translation>%1

Palettenänderungen bleiben nur erhalten, bis Vellumkin geschlossen wird.</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Edit built-in palette</source>
        <translation>Integrierte Palette bearbeiten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a built-in palette. Create a custom copy to edit?</source>
        <translation>„%1“ ist eine integrierte Palette. Eine eigene Kopie zum Bearbeiten erstellen?</translation>
    </message>
    <message>
        <source>Copy of %1</source>
        <translation>Kopie von %1</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Neue Palette</translation>
    </message>
    <message>
        <source>Invalid palette file.</source>
        <translation>Ungültige Palettendatei.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>No palettes found in file.</source>
        <translation>Keine Paletten in der Datei gefunden.</translation>
    </message>
    <message>
        <source>Imported palette</source>
        <translation>Importierte Palette</translation>
    </message>
    <message>
        <source>The palette no longer exists.</source>
        <translation>Die Palette existiert nicht mehr.</translation>
    </message>
    <message>
        <source>Your palettes</source>
        <translation>Ihre Paletten</translation>
    </message>
</context>
<context>
    <name>ColorPickerBrushPage</name>
    <message>
        <source>Brush settings are not available here.</source>
        <translation>Pinseleinstellungen sind hier nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>X Scale</source>
        <translation>X-Skalierung</translation>
    </message>
    <message>
        <source>Y Scale</source>
        <translation>Y-Skalierung</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Tint with fill color</source>
        <translation>Mit Füllfarbe tönen</translation>
    </message>
    <message>
        <source>Save the current fill texture settings as a named preset</source>
        <translation>Aktuelle Einstellungen der Fülltextur als benannte Vorgabe speichern</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Vorgabe speichern</translation>
    </message>
    <message>
        <source>Import a custom image texture</source>
        <translation>Eigene Bildtextur importieren</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>Import a fill texture library pack</source>
        <translation>Fülltextur-Bibliothekspaket importieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export the current fill texture library</source>
        <translation>Aktuelle Fülltextur-Bibliothek exportieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>No Texture</source>
        <translation>Keine Textur</translation>
    </message>
    <message>
        <source>Delete custom texture…</source>
        <translation>Eigene Textur löschen…</translation>
    </message>
    <message>
        <source>Favorite Fill Texture</source>
        <translation>Favorisierte Fülltextur</translation>
    </message>
    <message>
        <source>The fill texture library could not be saved to %1.</source>
        <translation>Die Fülltextur-Bibliothek konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Save Fill Texture Preset</source>
        <translation>Fülltextur-Vorgabe speichern</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Import Custom Texture</source>
        <translation>Eigene Textur importieren</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.webp);;All files (*)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.webp);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Preserve original colors</source>
        <translation>Originalfarben beibehalten</translation>
    </message>
    <message>
        <source>Imported %1 (%2×%3).</source>
        <translation>%1 importiert (%2×%3).</translation>
    </message>
    <message>
        <source>Import Fill Texture Pack</source>
        <translation>Fülltextur-Paket importieren</translation>
    </message>
    <message>
        <source>Fill texture packs (*.vkfill);;All files (*)</source>
        <translation>Fülltextur-Pakete (*.vkfill);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1

The textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Die Texturen aus diesem Paket können verwendet werden, bis Vellumkin geschlossen wird, fehlen aber beim nächsten Start.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>%1 Vorgabe(n) importiert.

%2</translation>
    </message>
    <message>
        <source>No fill texture presets were imported.</source>
        <translation>Es wurden keine Fülltextur-Vorgaben importiert.</translation>
    </message>
    <message>
        <source>Export Fill Texture Library</source>
        <translation>Fülltextur-Bibliothek exportieren</translation>
    </message>
    <message>
        <source>There are no saved fill texture presets to export.</source>
        <translation>Es gibt keine gespeicherten Fülltextur-Vorgaben zum Exportieren.</translation>
    </message>
    <message>
        <source>Delete Custom Texture</source>
        <translation>Eigene Textur löschen</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your custom texture library?

Projects already using this texture will keep their current appearance until reloaded.</source>
        <translation>„%1“ aus Ihrer Bibliothek eigener Texturen löschen?

Projekte, die diese Textur bereits verwenden, behalten ihr aktuelles Aussehen bis zum erneuten Laden.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Pin open</source>
        <translation>Offen halten</translation>
    </message>
    <message>
        <source>Pin color picker open</source>
        <translation>Farbwähler offen halten</translation>
    </message>
    <message>
        <source>Unlink color</source>
        <translation>Farbverknüpfung lösen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close color picker</source>
        <translation>Farbwähler schließen</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Vollton</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Edit gradient color stops</source>
        <translation>Farbstopps des Verlaufs bearbeiten</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Verlaufswinkel</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeitung</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pick a color from this app (viewer or UI).</source>
        <translation>Eine Farbe aus diesem Programm aufnehmen (Ansicht oder Oberfläche).</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Color — Editing</source>
        <translation>Farbe – Bearbeitung</translation>
    </message>
    <message>
        <source>Linked · %1</source>
        <translation>Verknüpft · %1</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>Verknüpft</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>%1 Textur(en) importiert, keine Voreinstellungen.</translation>
    </message>
</context>
<context>
    <name>ColorizeFxWidget</name>
    <message>
        <source>Colorize</source>
        <translation>Einfärben</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Playback controls</source>
        <translation>Wiedergabesteuerung</translation>
    </message>
    <message>
        <source>Playback, frame navigation, and onion skin controls.</source>
        <translation>Steuerelemente für Wiedergabe, Bildnavigation und Zwiebelhaut.</translation>
    </message>
    <message>
        <source>Add keyframe from tween figure</source>
        <translation>Schlüsselbild aus interpolierter Figur hinzufügen</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Schritt:</translation>
    </message>
    <message>
        <source>Tween step hold frame count</source>
        <translation>Anzahl gehaltener Bilder pro Interpolationsschritt</translation>
    </message>
    <message>
        <source>Onion Skin Settings</source>
        <translation>Zwiebelhaut-Einstellungen</translation>
    </message>
</context>
<context>
    <name>CreateEyesDialog</name>
    <message>
        <source>Open, half closed, and shut, then the pupil looking left and right. This preview does not change the rest pose.</source>
        <translation>Offen, halb geschlossen und zu, dann die Pupille nach links und rechts blickend. Diese Vorschau ändert die Ruhepose nicht.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Halb</translation>
    </message>
    <message>
        <source>Shut</source>
        <translation>Zu</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Augen erstellen</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>Two eyes</source>
        <translation>Zwei Augen</translation>
    </message>
    <message>
        <source>Both eyes in one clip. One look moves both pupils. Off builds a single eye.</source>
        <translation>Beide Augen in einem Clip. Ein Blick bewegt beide Pupillen. Aus erzeugt ein einzelnes Auge.</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Lids</source>
        <translation>Lider</translation>
    </message>
    <message>
        <source>Blink closes both lids. Upper Lid and Lower Lid move each one. Lid Angle slants them: left is outside, right is inside.</source>
        <translation>Der Morph „Blink“ schließt beide Lider. „Upper Lid“ und „Lower Lid“ bewegen jeweils eines. „Lid Angle“ neigt sie: links ist außen, rechts ist innen.</translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation>Abflachen</translation>
    </message>
    <message>
        <source>Blink flattens the eye shut. Eye shape sets how it sits open.</source>
        <translation>Der Morph „Blink“ drückt das Auge flach zu. Die Augenform bestimmt, wie es geöffnet sitzt.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>A blocky eye. Blink fills it with the lid and hides the pupil.</source>
        <translation>Ein klobiges Auge. Der Morph „Blink“ füllt es mit dem Lid und verdeckt die Pupille.</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>The colored ring around the pupil.</source>
        <translation>Der farbige Ring um die Pupille.</translation>
    </message>
    <message>
        <source>Shine</source>
        <translation>Glanzlicht</translation>
    </message>
    <message>
        <source>A highlight parented to the pupil, so it follows the look.</source>
        <translation>Ein Glanzpunkt, der der Pupille untergeordnet ist und so dem Blick folgt.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Outline color.</source>
        <translation>Umrissfarbe.</translation>
    </message>
    <message>
        <source>Sclera</source>
        <translation>Lederhaut</translation>
    </message>
    <message>
        <source>The white of the eye.</source>
        <translation>Das Weiße im Auge.</translation>
    </message>
    <message>
        <source>Color around the pupil.</source>
        <translation>Farbe um die Pupille.</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Pupille</translation>
    </message>
    <message>
        <source>Color of the pupil.</source>
        <translation>Farbe der Pupille.</translation>
    </message>
    <message>
        <source>Lid</source>
        <translation>Lid</translation>
    </message>
    <message>
        <source>Eyelid color. Pixel eyes use this for the shut drawing.</source>
        <translation>Farbe des Augenlids. Pixel-Augen verwenden sie für die geschlossene Zeichnung.</translation>
    </message>
    <message>
        <source>Highlight that travels with the pupil.</source>
        <translation>Glanzpunkt, der mit der Pupille wandert.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Dicke</translation>
    </message>
    <message>
        <source>Width of the outline.</source>
        <translation>Breite des Umrisses.</translation>
    </message>
    <message>
        <source>Eye size</source>
        <translation>Augengröße</translation>
    </message>
    <message>
        <source>How much of the segment the eye fills.</source>
        <translation>Wie viel des Segments das Auge ausfüllt.</translation>
    </message>
    <message>
        <source>Eye shape</source>
        <translation>Augenform</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, like an almond or oval. Right is tall. Blink does not change it.</source>
        <translation>Die Mitte ist rund. Links ist breit, wie eine Mandel oder ein Oval. Rechts ist hoch. Der Morph „Blink“ ändert sie nicht.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>How far apart the two eyes sit.</source>
        <translation>Wie weit die beiden Augen auseinanderstehen.</translation>
    </message>
    <message>
        <source>Pupil size</source>
        <translation>Pupillengröße</translation>
    </message>
    <message>
        <source>Size of the pupil. The top of the slider fills the eye.</source>
        <translation>Größe der Pupille. Ganz oben füllt sie das Auge.</translation>
    </message>
    <message>
        <source>Pupil shape</source>
        <translation>Pupillenform</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, right is a tall slit. The eye shape and Blink do not change it.</source>
        <translation>Die Mitte ist rund. Links ist breit, rechts ein hoher Schlitz. Die Augenform und der Morph „Blink“ ändern sie nicht.</translation>
    </message>
    <message>
        <source>Iris size</source>
        <translation>Irisgröße</translation>
    </message>
    <message>
        <source>Size of the iris.</source>
        <translation>Größe der Iris.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Apply builds both eyes in one clip on this segment, sized to its length. Blink closes them from this rest pose. One look moves both pupils.</source>
        <translation>„Anwenden“ erzeugt beide Augen in einem Clip auf diesem Segment, passend zu seiner Länge. Der Morph „Blink“ schließt sie aus dieser Ruhepose. Ein Blick bewegt beide Pupillen.</translation>
    </message>
    <message>
        <source>Apply builds an eye clip on this segment, sized to its length. Blink closes it from this rest pose.</source>
        <translation>„Anwenden“ erzeugt einen Augen-Clip auf diesem Segment, passend zu seiner Länge. Der Morph „Blink“ schließt ihn aus dieser Ruhepose.</translation>
    </message>
</context>
<context>
    <name>CreateMouthDialog</name>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>A cartoon mouth line that smiles, opens, and rounds.</source>
        <translation>Eine Cartoon-Mundlinie, die lächelt, sich öffnet und rundet.</translation>
    </message>
    <message>
        <source>Bean</source>
        <translation>Bohne</translation>
    </message>
    <message>
        <source>A filled cartoon mouth shaped by the face.</source>
        <translation>Ein gefüllter Cartoon-Mund, geformt vom Gesicht.</translation>
    </message>
    <message>
        <source>Toothy</source>
        <translation>Gebiss</translation>
    </message>
    <message>
        <source>A cartoon mouth with upper teeth and a tongue. Fill is the inside of the mouth.</source>
        <translation>Ein Cartoon-Mund mit oberen Zähnen und einer Zunge. Die Füllung ist das Mundinnere.</translation>
    </message>
    <message>
        <source>Grimfang</source>
        <translation>Grimmzahn</translation>
    </message>
    <message>
        <source>Jagged teeth top and bottom, and two fangs when shut. Fill is the inside of the mouth.</source>
        <translation>Gezackte Zähne oben und unten und zwei Fangzähne, wenn geschlossen. Die Füllung ist das Mundinnere.</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>A small mouth that opens into a rounded triangle, with a tongue and one fang.</source>
        <translation>Ein kleiner Mund, der sich zu einem abgerundeten Dreieck öffnet, mit Zunge und einem Fangzahn.</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>The top stays put and the jaw swings open around a big tongue.</source>
        <translation>Oben bleibt alles, wo es ist, und der Kiefer klappt um eine große Zunge herum auf.</translation>
    </message>
    <message>
        <source>Cartoon Lips</source>
        <translation>Cartoon-Lippen</translation>
    </message>
    <message>
        <source>Thick two-tone lips with a shine. Fill is the lips and Inside is the opening.</source>
        <translation>Dicke zweifarbige Lippen mit Glanzlicht. Die Füllung sind die Lippen, „Innen“ ist die Öffnung.</translation>
    </message>
    <message>
        <source>Stitched</source>
        <translation>Genäht</translation>
    </message>
    <message>
        <source>A line held together with cross-stitches, for rag dolls and zombies.</source>
        <translation>Eine Linie, von Kreuzstichen zusammengehalten, für Stoffpuppen und Zombies.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>A blocky mouth on a grid, for robots and retro characters.</source>
        <translation>Ein klobiger Mund auf einem Raster, für Roboter und Retro-Figuren.</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>Glowing bars that grow as the mouth opens, and a row of dots when shut. Fill lights the bars.</source>
        <translation>Leuchtende Balken, die wachsen, wenn sich der Mund öffnet, und eine Punktreihe, wenn er geschlossen ist. Die Füllung färbt die Balken.</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Mund erstellen</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Line color and brush.</source>
        <translation>Linienfarbe und Pinsel.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Füllfarbe. Eine transparente Füllung lässt „Linie“ ungefüllt.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Color inside the mouth. A clear color leaves the opening empty.</source>
        <translation>Farbe im Mundinneren. Eine transparente Farbe lässt die Öffnung leer.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Zähne</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Farbe der oberen Zähne.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Zunge</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Farbe der Zunge. Eine transparente Farbe blendet sie aus.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Dicke</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Strichbreite dieses erzeugten Mundes.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Übertreiben</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Skaliert den Ausdruck. 1 folgt dem erkannten Gesicht. Höhere Werte verstärken Lächeln, Stirnrunzeln und Öffnungen.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Max. Öffnung</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Wie weit sich der Mund öffnen kann. Niedrigere Werte verhindern, dass der Mund einer kleinen Figur das Gesicht verschluckt.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Oberlippe</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 öffnet durch Senken des Kiefers. 1 hebt die Oberlippe so weit, wie die Unterlippe sinkt.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Verjüngung</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 ist eine gleichmäßige Linie. Höhere Werte machen die Mundwinkel dünner, wie bei einem Pinselstrich.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Stimmung</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>Links eher traurig, rechts eher fröhlich. Die Mitte folgt dem erkannten Gesicht. An beiden Enden kommt der gegenteilige Ausdruck kaum noch durch.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Akzente</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Grübchen in lächelnden Mundwinkeln und ein kurzer Strich unter einer geöffneten Unterlippe.</translation>
    </message>
    <message>
        <source>Each Preston Blair mouth, with the settings above.</source>
        <translation>Jede Preston-Blair-Mundform, mit den obigen Einstellungen.</translation>
    </message>
    <message>
        <source>Apply builds these ten mouths as frames of a clip on the segment, sized to its length.</source>
        <translation>„Anwenden“ erzeugt diese zehn Münder als Bilder eines Clips auf dem Segment, passend zu seiner Länge.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>AI</source>
        <translation>AI</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>FV</source>
        <translation>FV</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>MBP</source>
        <translation>MBP</translation>
    </message>
    <message>
        <source>WQ</source>
        <translation>WQ</translation>
    </message>
    <message>
        <source>etc</source>
        <translation>usw</translation>
    </message>
    <message>
        <source>rest</source>
        <translation>Ruhe</translation>
    </message>
</context>
<context>
    <name>CrtSceneFxWidget</name>
    <message>
        <source>Old TV</source>
        <translation>Alter Fernseher</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <source>How dark the horizontal TV lines are.</source>
        <translation>Wie dunkel die waagerechten Fernsehzeilen sind.</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Distance between scanlines, in pixels.</source>
        <translation>Abstand zwischen den Zeilen, in Pixeln.</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Wölbung</translation>
    </message>
    <message>
        <source>How much the picture bows like an old CRT tube.</source>
        <translation>Wie stark sich das Bild wie eine alte Bildröhre wölbt.</translation>
    </message>
    <message>
        <source>RGB fringe</source>
        <translation>RGB-Farbsaum</translation>
    </message>
    <message>
        <source>How far red and blue shift apart, in pixels.</source>
        <translation>Wie weit Rot und Blau auseinanderrücken, in Pixeln.</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Zeilenfarbe</translation>
    </message>
    <message>
        <source>Color mixed into the dark scanlines.</source>
        <translation>In die dunklen Zeilen gemischte Farbe.</translation>
    </message>
    <message>
        <source>Effect strength</source>
        <translation>Effektstärke</translation>
    </message>
    <message>
        <source>How strongly the CRT look is mixed over the original frame.</source>
        <translation>Wie stark der Röhrenlook über das Originalbild gemischt wird.</translation>
    </message>
</context>
<context>
    <name>CustomTweenPopup</name>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Benutzerdefiniertes Zwischenbild hinzufügen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>DirectionalBlurFxWidget</name>
    <message>
        <source>Directional Blur</source>
        <translation>Richtungsunschärfe</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
</context>
<context>
    <name>Director</name>
    <message>
        <source>Morph from Frames</source>
        <translation>Morph aus Bildern</translation>
    </message>
    <message>
        <source>No backup files found.</source>
        <translation>Keine Sicherungsdateien gefunden.</translation>
    </message>
    <message>
        <source>Make Rubber Limb is not available on ellipse segments.</source>
        <translation>„Gummiglied erstellen“ ist für Ellipsensegmente nicht verfügbar.</translation>
    </message>
    <message>
        <source>Make Rubber Limb needs a non-static line segment.</source>
        <translation>„Gummiglied erstellen“ benötigt ein nicht statisches Liniensegment.</translation>
    </message>
    <message>
        <source>Rubber limb created (%1 segments).</source>
        <translation>Gummiglied erstellt (%1 Segmente).</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Charakter %1</translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation>%1 Kopie</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Dieser Clip ist gesperrt.</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Photoshop-Datei importieren</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Diese Photoshop-Datei enthält keine sichtbaren Bildebenen zum Importieren.</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>The frames of “%1” span too large an area to import (%2 × %3 pixels).</source>
        <translation>Die Bilder von „%1“ umfassen eine zu große Fläche zum Importieren (%2 × %3 Pixel).</translation>
    </message>
    <message>
        <source>Left Foot</source>
        <translation>Linker Fuß</translation>
    </message>
    <message>
        <source>Left Lower Leg</source>
        <translation>Linker Unterschenkel</translation>
    </message>
    <message>
        <source>Left Upper Leg</source>
        <translation>Linker Oberschenkel</translation>
    </message>
    <message>
        <source>Right Foot</source>
        <translation>Rechter Fuß</translation>
    </message>
    <message>
        <source>Right Lower Leg</source>
        <translation>Rechter Unterschenkel</translation>
    </message>
    <message>
        <source>Right Upper Leg</source>
        <translation>Rechter Oberschenkel</translation>
    </message>
    <message>
        <source>Left Hand</source>
        <translation>Linke Hand</translation>
    </message>
    <message>
        <source>Left Lower Arm</source>
        <translation>Linker Unterarm</translation>
    </message>
    <message>
        <source>Left Upper Arm</source>
        <translation>Linker Oberarm</translation>
    </message>
    <message>
        <source>Right Hand</source>
        <translation>Rechte Hand</translation>
    </message>
    <message>
        <source>Right Lower Arm</source>
        <translation>Rechter Unterarm</translation>
    </message>
    <message>
        <source>Right Upper Arm</source>
        <translation>Rechter Oberarm</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>A clip can&apos;t contain itself or one of its ancestors.</source>
        <translation>Ein Clip kann weder sich selbst noch einen seiner Vorfahren enthalten.</translation>
    </message>
    <message>
        <source>Clip %1</source>
        <translation>Clip %1</translation>
    </message>
    <message>
        <source>Save Frames as a Clip</source>
        <translation>Bilder als Clip speichern</translation>
    </message>
    <message>
        <source>The clip could not be saved to the library.

%1</source>
        <translation>Der Clip konnte nicht in der Bibliothek gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>Preparing to Edit Movie. Please wait.</source>
        <translation>Bearbeitung des Clips wird vorbereitet. Bitte warten.</translation>
    </message>
    <message>
        <source>Only clips with a single frame can be split. Use Edit Clip for multi-frame clips.</source>
        <translation>Nur Clips mit einem einzigen Bild können geteilt werden. Verwenden Sie „Clip bearbeiten“ für Clips mit mehreren Bildern.</translation>
    </message>
    <message>
        <source>This clip can&apos;t be split with exact visual fidelity because it has been bent, tapered, or has a non-default thickness factor. Reset those on the clip&apos;s segment first, then split.</source>
        <translation>Dieser Clip kann nicht originalgetreu geteilt werden, weil er gebogen oder verjüngt wurde oder einen anderen als den Standard-Dickefaktor hat. Setzen Sie diese Werte am Segment des Clips zuerst zurück und teilen Sie ihn dann.</translation>
    </message>
    <message>
        <source>Clip is now unique. Edit Clip will no longer change other instances.</source>
        <translation>Der Clip ist jetzt eigenständig. „Clip bearbeiten“ ändert keine anderen Instanzen mehr.</translation>
    </message>
    <message>
        <source>Clip is now unique (disconnected from the library file).</source>
        <translation>Der Clip ist jetzt eigenständig (von der Bibliotheksdatei getrennt).</translation>
    </message>
    <message>
        <source>This clip is already unique.</source>
        <translation>Dieser Clip ist bereits eigenständig.</translation>
    </message>
    <message>
        <source>Adding strokes to figure %1, segment %2 — press Esc to finish</source>
        <translation>Striche werden zu Figur %1, Segment %2 hinzugefügt – Esc zum Beenden</translation>
    </message>
    <message>
        <source>Combining strokes on figure %1 — press Esc to finish</source>
        <translation>Striche auf Figur %1 werden zusammengefasst – Esc zum Beenden</translation>
    </message>
    <message>
        <source>Draw Connected — next strokes share a figure (Esc to finish)</source>
        <translation>Verbunden zeichnen – die nächsten Striche teilen sich eine Figur (Esc zum Beenden)</translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation>Video exportieren</translation>
    </message>
    <message>
        <source>Exporting Video</source>
        <translation>Video wird exportiert</translation>
    </message>
    <message>
        <source>Export Gif</source>
        <translation>GIF exportieren</translation>
    </message>
    <message>
        <source>Exporting Gif</source>
        <translation>GIF wird exportiert</translation>
    </message>
    <message>
        <source>Export Image Sequence</source>
        <translation>Bildsequenz exportieren</translation>
    </message>
    <message>
        <source>Exporting Image Sequence</source>
        <translation>Bildsequenz wird exportiert</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Wird exportiert</translation>
    </message>
    <message>
        <source>Can&apos;t add strokes to a rubber drawing.</source>
        <translation>Zu einer Gummizeichnung können keine Striche hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The picture cannot be rotated: its file cannot be read.</source>
        <translation>Das Bild kann nicht gedreht werden: seine Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the GIF&apos;s frames cannot be read.</source>
        <translation>die Einzelbilder des GIFs können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Import Image Sequence</source>
        <translation>Bildsequenz importieren</translation>
    </message>
    <message>
        <source>Image Sequence</source>
        <translation>Bildsequenz</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>Es wurden keine lesbaren Bilddateien gefunden.</translation>
    </message>
    <message>
        <source>None of the selected files could be linked.</source>
        <translation>Keine der ausgewählten Dateien konnte verknüpft werden.</translation>
    </message>
    <message>
        <source>Imported 1 frame (%1)</source>
        <translation>1 Bild importiert (%1)</translation>
    </message>
    <message>
        <source>Imported %1 frames (%2 – %3)</source>
        <translation>%1 Bilder importiert (%2 – %3)</translation>
    </message>
    <message>
        <source>Select 2 or more segments on the same figure (Ctrl/Cmd-drag), then Link Segments.</source>
        <translation>Wählen Sie 2 oder mehr Segmente derselben Figur aus (Strg/Cmd-Ziehen) und dann „Segmente verknüpfen“.</translation>
    </message>
    <message>
        <source>Segments linked — drag one to move both (Esc to unlink).</source>
        <translation>Segmente verknüpft – eines ziehen, um beide zu bewegen (Esc zum Lösen).</translation>
    </message>
    <message>
        <source>Segments unlinked.</source>
        <translation>Segmentverknüpfung gelöst.</translation>
    </message>
    <message>
        <source>No linked segments in the current selection.</source>
        <translation>Die aktuelle Auswahl enthält keine verknüpften Segmente.</translation>
    </message>
    <message>
        <source>At least one layer needs to be visible.</source>
        <translation>Mindestens eine Ebene muss sichtbar sein.</translation>
    </message>
    <message>
        <source>This layer is hidden. 
Press and hold to show the layer.</source>
        <translation>Diese Ebene ist ausgeblendet. 
Gedrückt halten, um die Ebene einzublenden.</translation>
    </message>
    <message>
        <source>Can&apos;t save to the library: a clip contains itself or one of its ancestors.</source>
        <translation>Speichern in der Bibliothek nicht möglich: ein Clip enthält sich selbst oder einen seiner Vorfahren.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>The item could not be saved to the library.

%1</source>
        <translation>Das Element konnte nicht in der Bibliothek gespeichert werden.

%1</translation>
    </message>
    <message>
        <source>The selected library item could not be found.
Please verify that the library item exists and restart Vellumkin.</source>
        <translation>Das ausgewählte Bibliothekselement wurde nicht gefunden.
Bitte prüfen Sie, ob das Bibliothekselement existiert, und starten Sie Vellumkin neu.</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Physik</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to bake.</source>
        <translation>Das Physik-Startbild liegt hinter dem Ende der Szene – nichts zu backen.</translation>
    </message>
    <message>
        <source>Physics start is past the end of every visible unlocked layer — nothing to bake.</source>
        <translation>Der Physikstart liegt hinter dem Ende jeder sichtbaren, nicht gesperrten Ebene – nichts zu backen.</translation>
    </message>
    <message>
        <source>Could not build live physics preview for this window — nothing to bake.</source>
        <translation>Für diesen Bereich konnte keine Live-Physikvorschau erstellt werden – nichts zu backen.</translation>
    </message>
    <message>
        <source>Live bake did not write any keyframes. Try narrowing the physics window or check that layers span the bake range.</source>
        <translation>Das Live-Backen hat keine Schlüsselbilder geschrieben. Verkleinern Sie den Physikbereich oder prüfen Sie, ob die Ebenen den Backbereich abdecken.</translation>
    </message>
    <message>
        <source>There is no layer to read.</source>
        <translation>Es gibt keine Ebene zum Lesen.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Diese Ebene ist gesperrt.</translation>
    </message>
    <message>
        <source>Select the figure to save.</source>
        <translation>Wählen Sie die zu speichernde Figur aus.</translation>
    </message>
    <message>
        <source>Map this figure&apos;s limbs before saving an action.</source>
        <translation>Ordnen Sie die Gliedmaßen dieser Figur zu, bevor Sie eine Aktion speichern.</translation>
    </message>
    <message>
        <source>Select the frames that make up the action.</source>
        <translation>Wählen Sie die Bilder aus, aus denen die Aktion besteht.</translation>
    </message>
    <message>
        <source>That figure is not on enough of the selected frames.</source>
        <translation>Diese Figur ist nicht auf genügend der ausgewählten Bilder vorhanden.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>In Ihrer Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Fehlt</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>Keine Kamera verfügbar.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Keine Kamera gefunden.</translation>
    </message>
    <message>
        <source>Using the stop-motion camera.</source>
        <translation>Die Stop-Motion-Kamera wird verwendet.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>Die Kamera wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Camera is off.</source>
        <translation>Die Kamera ist aus.</translation>
    </message>
    <message>
        <source>Step into frame. The controller still drives what you assigned to it.</source>
        <translation>Treten Sie ins Bild. Das Gamepad steuert weiterhin, was Sie ihm zugewiesen haben.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Treten Sie ins Bild.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene, nor kept.</source>
        <translation>Die Stimme der Aufnahme konnte der Szene weder hinzugefügt noch aufbewahrt werden.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene. It was kept as %1.</source>
        <translation>Die Stimme der Aufnahme konnte der Szene nicht hinzugefügt werden. Sie wurde als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Project Colors</source>
        <translation>Projektfarben</translation>
    </message>
    <message>
        <source>No visible and unlocked layers are available for physics generation.</source>
        <translation>Für die Physikberechnung sind keine sichtbaren, nicht gesperrten Ebenen verfügbar.</translation>
    </message>
    <message>
        <source>No visible and unlocked layers contain physics-enabled figures at the current frame.</source>
        <translation>Keine sichtbare, nicht gesperrte Ebene enthält im aktuellen Bild Figuren mit aktivierter Physik.</translation>
    </message>
    <message>
        <source>No figures are available for physics simulation.</source>
        <translation>Für die Physiksimulation sind keine Figuren verfügbar.</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to simulate.</source>
        <translation>Das Physik-Startbild liegt hinter dem Ende der Szene – nichts zu simulieren.</translation>
    </message>
    <message>
        <source>Could not open: %1</source>
        <translation>Konnte nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Not a container; wrote decoded scene.xml only
%1</source>
        <translation>Kein Container; nur die dekodierte scene.xml wurde geschrieben
%1</translation>
    </message>
    <message>
        <source>Unpacked container: scene.xml + %1 asset(s)
%2</source>
        <translation>Container entpackt: scene.xml + %1 Asset(s)
%2</translation>
    </message>
    <message>
        <source>The project file does not exist: %1</source>
        <translation>Die Projektdatei existiert nicht: %1</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Bitte wählen Sie eine Projektdatei.</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before opening?
</source>
        <translation>Sie haben ungespeicherte Änderungen.
Vor dem Öffnen speichern?
</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>Öffnen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Missing Pictures</source>
        <translation>Fehlende Bilder</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of this project are missing from the file and show empty.</source>
        <translation>
            <numerusform>%n Bild dieses Projekts fehlt in der Datei und wird leer angezeigt.</numerusform>
            <numerusform>%n Bilder dieses Projekts fehlen in der Datei und werden leer angezeigt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Clips</source>
        <translation>Beschädigte Clips</translation>
    </message>
    <message numerus="yes">
        <source>%n clip reference(s) of this project made a clip contain itself and were removed.</source>
        <translation>
            <numerusform>%n Clip-Verweis dieses Projekts ließ einen Clip sich selbst enthalten und wurde entfernt.</numerusform>
            <numerusform>%n Clip-Verweise dieses Projekts ließen einen Clip sich selbst enthalten und wurden entfernt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Projekt speichern</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found. It was not added.</source>
        <translation>„%1“ wurde nicht gefunden. Es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read. It was not added.</source>
        <translation>„%1“ ist keine lesbare Audiodatei. Sie wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read. It was not added.</source>
        <translation>„%1“ konnte nicht gelesen werden. Es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Could not write the project file:
%1</source>
        <translation>Die Projektdatei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Speichern fehlgeschlagen</translation>
    </message>
    <message>
        <source>Import Scene</source>
        <translation>Szene importieren</translation>
    </message>
    <message>
        <source>The scene has no Layer %1 to import to. Add the layer or choose another.</source>
        <translation>Die Szene hat keine Ebene %1 zum Importieren. Fügen Sie die Ebene hinzu oder wählen Sie eine andere.</translation>
    </message>
    <message>
        <source>The current layer has no key to import to. Add a key first.</source>
        <translation>Die aktuelle Ebene hat kein Schlüsselbild zum Importieren. Fügen Sie zuerst ein Schlüsselbild hinzu.</translation>
    </message>
    <message>
        <source>Importing Scene. Please wait.    </source>
        <translation>Szene wird importiert. Bitte warten.    </translation>
    </message>
    <message>
        <source>Live dynamics preview off.</source>
        <translation>Live-Dynamikvorschau aus.</translation>
    </message>
    <message>
        <source>Select an image or clip to edit bones.</source>
        <translation>Wählen Sie ein Bild oder einen Clip aus, um die Knochen zu bearbeiten.</translation>
    </message>
    <message>
        <source>The image or clip host and root bone cannot be deleted.</source>
        <translation>Der Träger (Bild oder Clip) und der Wurzelknochen können nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Select an image or clip to apply its rig.</source>
        <translation>Wählen Sie ein Bild oder einen Clip aus, um sein Rig anzuwenden.</translation>
    </message>
    <message>
        <source>Select other frames to apply the rig to.</source>
        <translation>Wählen Sie andere Bilder aus, auf die das Rig angewendet werden soll.</translation>
    </message>
    <message>
        <source>No other frames have this image or clip.</source>
        <translation>Keine anderen Bilder enthalten dieses Bild bzw. diesen Clip.</translation>
    </message>
    <message numerus="yes">
        <source>Applied the rig to %n frame(s).</source>
        <translation>
            <numerusform>Rig auf %n Bild angewendet.</numerusform>
            <numerusform>Rig auf %n Bilder angewendet.</numerusform>
        </translation>
    </message>
    <message>
        <source>These sounds were not found and stay silent until their files are back:
%1</source>
        <translation>Diese Sounds wurden nicht gefunden und bleiben stumm, bis ihre Dateien wieder da sind:
%1</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop-Motion</translation>
    </message>
    <message>
        <source>Export Stop Motion Sequence</source>
        <translation>Stop-Motion-Sequenz exportieren</translation>
    </message>
    <message>
        <source>This project has no Stop Motion layer.</source>
        <translation>Dieses Projekt hat keine Stop-Motion-Ebene.</translation>
    </message>
    <message>
        <source>No stop-motion capture folder is available for this project.</source>
        <translation>Für dieses Projekt ist kein Stop-Motion-Aufnahmeordner verfügbar.</translation>
    </message>
    <message>
        <source>There are no stop-motion captures to export.</source>
        <translation>Es gibt keine Stop-Motion-Aufnahmen zum Exportieren.</translation>
    </message>
    <message>
        <source>There are no stop-motion frames to export.</source>
        <translation>Es gibt keine Stop-Motion-Bilder zum Exportieren.</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence</source>
        <translation>Stop-Motion-Bildsequenz exportieren</translation>
    </message>
    <message>
        <source>Exporting stop-motion sequence…</source>
        <translation>Stop-Motion-Sequenz wird exportiert…</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Export abgebrochen.</translation>
    </message>
    <message>
        <source>Exported %1 sequence frame(s) (%2 file(s)).</source>
        <translation>%1 Sequenzbild(er) exportiert (%2 Datei(en)).</translation>
    </message>
    <message>
        <source>%1 source file(s) were missing and were skipped.</source>
        <translation>%1 Quelldatei(en) fehlte(n) und wurde(n) übersprungen.</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner anzeigen</translation>
    </message>
    <message>
        <source>No stop-motion image files could be exported.</source>
        <translation>Es konnten keine Stop-Motion-Bilddateien exportiert werden.</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion</source>
        <translation>Stop-Motion neu aufbauen</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder</source>
        <translation>Stop-Motion aus Bilderordner neu aufbauen</translation>
    </message>
    <message>
        <source>Rebuilding stop-motion timeline…</source>
        <translation>Stop-Motion-Zeitleiste wird neu aufgebaut…</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with 1 frame (%1)</source>
        <translation>Stop-Motion mit 1 Bild neu aufgebaut (%1)</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with %1 frames (%2 – %3)</source>
        <translation>Stop-Motion mit %1 Bildern neu aufgebaut (%2 – %3)</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Zyklus erstellen</translation>
    </message>
    <message>
        <source>Cycle Start:</source>
        <translation>Zyklusanfang:</translation>
    </message>
    <message>
        <source>Cycle End:</source>
        <translation>Zyklusende:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Wiederholen:</translation>
    </message>
    <message>
        <source>Include Momentum</source>
        <translation>Schwung einbeziehen</translation>
    </message>
    <message>
        <source>The to frame should be higher than the from frame.
Please try again.</source>
        <translation>Das Bis-Bild muss größer als das Von-Bild sein.
Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>One or more figures could not be cycled.
Figures should appear on every frame of the cycle range.</source>
        <translation>Eine oder mehrere Figuren konnten nicht in einen Zyklus umgewandelt werden.
Figuren sollten in jedem Bild des Zyklusbereichs vorkommen.</translation>
    </message>
    <message>
        <source>From Timeline Frame:</source>
        <translation>Von Zeitleistenbild:</translation>
    </message>
    <message>
        <source>To Timeline Frame:</source>
        <translation>Bis Zeitleistenbild:</translation>
    </message>
    <message>
        <source>The from frame can&apos;t be higher than the to frame.
Please try again.</source>
        <translation>Das Von-Bild darf nicht größer als das Bis-Bild sein.
Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Copy To Frames</source>
        <translation>In Bilder kopieren</translation>
    </message>
    <message>
        <source>Copies the selected figures from the current keyframe into every keyframe within the range.</source>
        <translation>Kopiert die ausgewählten Figuren aus dem aktuellen Schlüsselbild in jedes Schlüsselbild des Bereichs.</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Position in Bildbereich kopieren</translation>
    </message>
    <message>
        <source>Moves the selected figures to this position in every keyframe within the range.</source>
        <translation>Verschiebt die ausgewählten Figuren in jedem Schlüsselbild des Bereichs an diese Position.</translation>
    </message>
    <message>
        <source>Replace Figure</source>
        <translation>Figur ersetzen</translation>
    </message>
    <message>
        <source>Replaces the selected figures in every keyframe within the range with the ones from the current keyframe.</source>
        <translation>Ersetzt die ausgewählten Figuren in jedem Schlüsselbild des Bereichs durch die aus dem aktuellen Schlüsselbild.</translation>
    </message>
    <message>
        <source>Delete From Frames</source>
        <translation>Aus Bildern löschen</translation>
    </message>
    <message>
        <source>Deletes the selected figures from every keyframe within the range.</source>
        <translation>Löscht die ausgewählten Figuren aus jedem Schlüsselbild des Bereichs.</translation>
    </message>
    <message>
        <source>Import Video</source>
        <translation>Video importieren</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>FFmpeg wurde nicht gefunden.

Installieren Sie das ffmpeg-Paket Ihres Systems oder legen Sie das Programm ffmpeg in den PATH.</translation>
    </message>
    <message>
        <source>Import Video Needs a Saved Project</source>
        <translation>Video-Import benötigt ein gespeichertes Projekt</translation>
    </message>
    <message>
        <source>Import Video extracts frames next to your project file (in a &lt;project&gt;_VideoImport folder).

Save the project, then choose Import Video again.</source>
        <translation>„Video importieren“ legt die Bilder neben Ihrer Projektdatei ab (in einem Ordner &lt;project&gt;_VideoImport).

Speichern Sie das Projekt und wählen Sie dann erneut „Video importieren“.</translation>
    </message>
    <message>
        <source>Video Files (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All Files (*)</source>
        <translation>Videodateien (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>This file is not a video that can be imported:
%1</source>
        <translation>Diese Datei ist kein importierbares Video:
%1</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Wählen Sie einen Bereich, der länger als ein Bruchteil einer Sekunde ist.</translation>
    </message>
    <message>
        <source>Could not create output folder:
%1</source>
        <translation>Ausgabeordner konnte nicht erstellt werden:
%1</translation>
    </message>
    <message>
        <source>Extracting video frames…</source>
        <translation>Videobilder werden extrahiert…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Extrahieren der Bilder fehlgeschlagen:
%1</translation>
    </message>
    <message>
        <source>Extracting audio…</source>
        <translation>Audio wird extrahiert…</translation>
    </message>
    <message>
        <source>Importing image sequence…</source>
        <translation>Bildsequenz wird importiert…</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>Aus dem Video wurden keine Bilder extrahiert.</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps without the audio</source>
        <translation>%1 Bilder mit %2 fps ohne Audio importiert</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps (no audio track)</source>
        <translation>%1 Bilder mit %2 fps importiert (keine Audiospur)</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Make Rubber Limb</source>
        <translation>Gummiglied erstellen</translation>
    </message>
    <message>
        <source>Number of segments:</source>
        <translation>Anzahl der Segmente:</translation>
    </message>
    <message>
        <source>Export completed successfully.</source>
        <translation>Der Export wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Could not create the temporary export folder.</source>
        <translation>Der temporäre Exportordner konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>The video export failed.</source>
        <translation>Der Videoexport ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The GIF export failed.</source>
        <translation>Der GIF-Export ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting frame %1.</source>
        <translation>Das OpenGL-Rendering ist beim Exportieren von Bild %1 fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Could not save exported frame %1.</source>
        <translation>Das exportierte Bild %1 konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Finalizing Video - Please wait.</source>
        <translation>Video wird fertiggestellt – bitte warten.</translation>
    </message>
    <message>
        <source>Adding Sounds - Please wait.</source>
        <translation>Töne werden hinzugefügt – bitte warten.</translation>
    </message>
    <message>
        <source>Finalizing Gif - Please wait.</source>
        <translation>GIF wird fertiggestellt – bitte warten.</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Aktuelles Bild exportieren</translation>
    </message>
    <message>
        <source>Image Files (*.png)</source>
        <translation>Bilddateien (*.png)</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting the current frame.</source>
        <translation>Das OpenGL-Rendering ist beim Exportieren des aktuellen Bildes fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Could not save the exported current frame.</source>
        <translation>Das exportierte aktuelle Bild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Could not save the background image.</source>
        <translation>Das Hintergrundbild konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Hintergrund aus Bild erstellen</translation>
    </message>
    <message>
        <source>The frame was saved as %1, but it could not be made the background.

%2</source>
        <translation>Das Bild wurde als %1 gespeichert, konnte aber nicht zum Hintergrund gemacht werden.

%2</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Mund</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Augen</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp *.gif)</source>
        <translation>Bilddateien(*.png *.jpg *.webp *.gif)</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Bilddateien(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</source>
        <translation>Bilddateien (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Figure %1 Selected   |  Layer:  %2  |  Frame: %3 of %4  |  %5</source>
        <translation>Figur %1 ausgewählt   |  Ebene:  %2  |  Bild: %3 von %4  |  %5</translation>
    </message>
    <message>
        <source>Multiple Figures Selected   |  Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Mehrere Figuren ausgewählt   |  Ebene:  %1  |  Bild: %2 von %3  |  %4</translation>
    </message>
    <message>
        <source>Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Ebene:  %1  |  Bild: %2 von %3  |  %4</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Projektdateien (*.vkproj)</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj);;All Files (*)</source>
        <translation>Projektdateien (*.vkproj);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Project Files(*.vkproj)</source>
        <translation>Projektdateien(*.vkproj)</translation>
    </message>
    <message>
        <source>No image files were found in:
%1</source>
        <translation>Keine Bilddateien gefunden in:
%1</translation>
    </message>
    <message>
        <source>This will replace the existing Stop Motion timeline with one frame per image in the folder. Continue?</source>
        <translation>Dies ersetzt die vorhandene Stop-Motion-Zeitleiste durch ein Bild pro Bilddatei im Ordner. Fortfahren?</translation>
    </message>
    <message>
        <source>None of the files in that folder could be read as images.</source>
        <translation>Keine der Dateien in diesem Ordner konnte als Bild gelesen werden.</translation>
    </message>
    <message>
        <source>Insert Text Here</source>
        <translation>Text hier eingeben</translation>
    </message>
    <message>
        <source>Could not create the image sequence folder.
Please check the folder path and try again.</source>
        <translation>Der Ordner für die Bildsequenz konnte nicht erstellt werden.
Bitte prüfen Sie den Ordnerpfad und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Wählen Sie das Segment aus, auf das der Mund gezeichnet werden soll.</translation>
    </message>
    <message>
        <source>Rhubarb produced no usable mouth cues.</source>
        <translation>Rhubarb hat keine verwertbaren Mundmarken geliefert.</translation>
    </message>
    <message>
        <source>Selected sound clip is missing.</source>
        <translation>Der ausgewählte Tonclip fehlt.</translation>
    </message>
    <message>
        <source>Invalid layer for lip sync.</source>
        <translation>Ungültige Ebene für die Lippensynchronisation.</translation>
    </message>
    <message>
        <source>Selected sound has zero duration.</source>
        <translation>Der ausgewählte Ton hat keine Dauer.</translation>
    </message>
    <message>
        <source>No lip sync frames fall at or after the current frame.</source>
        <translation>Kein Bild der Lippensynchronisation liegt auf oder nach dem aktuellen Bild.</translation>
    </message>
    <message>
        <source>Could not write the mouth onto the selected figure.</source>
        <translation>Der Mund konnte nicht auf die ausgewählte Figur geschrieben werden.</translation>
    </message>
    <message>
        <source>Built-in mouths need a vector clip. An image mouth has no points to move.</source>
        <translation>Mitgelieferte Münder brauchen einen Vektorclip. Ein Bildmund hat keine Punkte zum Bewegen.</translation>
    </message>
    <message>
        <source>This clip has no drawings.</source>
        <translation>Dieser Clip enthält keine Zeichnungen.</translation>
    </message>
    <message>
        <source>This mouth has no points to move.</source>
        <translation>Dieser Mund hat keine Punkte zum Bewegen.</translation>
    </message>
    <message>
        <source>Select a segment with images or a clip.</source>
        <translation>Wählen Sie ein Segment mit Bildern oder einem Clip aus.</translation>
    </message>
    <message>
        <source>Could not write lip sync frames onto the selected segment.</source>
        <translation>Die Bilder der Lippensynchronisation konnten nicht auf das ausgewählte Segment geschrieben werden.</translation>
    </message>
    <message>
        <source>Choose a morph channel.</source>
        <translation>Wählen Sie einen Morph-Kanal.</translation>
    </message>
    <message>
        <source>Could not write the mouth morph onto the selected segment.</source>
        <translation>Der Mund-Morph konnte nicht auf das ausgewählte Segment geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not load the selected sound.</source>
        <translation>Der ausgewählte Ton konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Selected sound has an empty trim range.</source>
        <translation>Der zugeschnittene Bereich des ausgewählten Tons ist leer.</translation>
    </message>
    <message>
        <source>Failed to write temporary WAV for Rhubarb.</source>
        <translation>Die temporäre WAV-Datei für Rhubarb konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Bringing the stop-motion captures to the project&apos;s capture folder…</source>
        <translation>Die Stop-Motion-Aufnahmen werden in den Aufnahmeordner des Projekts gebracht …</translation>
    </message>
    <message>
        <source>The sound could not be written, so the export would have no sound.
Export without sound?</source>
        <translation>Der Ton konnte nicht geschrieben werden, der Export hätte also keinen Ton.
Ohne Ton exportieren?</translation>
    </message>
    <message>
        <source>Failed to extract the trimmed audio range.</source>
        <translation>Der zugeschnittene Audiobereich konnte nicht extrahiert werden.</translation>
    </message>
    <message>
        <source>Failed to convert audio for Rhubarb.</source>
        <translation>Das Audio konnte nicht für Rhubarb umgewandelt werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a sample rate outside 1,000 to 384,000 Hz. It was not added.</source>
        <translation>„%1“ hat eine Abtastrate außerhalb von 1.000 bis 384.000 Hz. Die Datei wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its header promises more sound than the file holds. It was not added.</source>
        <translation>„%1“ ist beschädigt: Sein Kopf verspricht mehr Ton, als die Datei enthält. Die Datei wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no sound. It was not added.</source>
        <translation>„%1“ enthält keinen Ton. Die Datei wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Der Ton kann nicht abgespielt werden: Es wurde kein Audioausgabegerät gefunden.</translation>
    </message>
    <message>
        <source>The timeline is too long for its sound to be mixed (more than about 1 hour 40 minutes): it plays without sound.</source>
        <translation>Die Zeitleiste ist zu lang, um ihren Ton zu mischen (mehr als etwa 1 Stunde 40 Minuten): Sie wird ohne Ton abgespielt.</translation>
    </message>
    <message>
        <source>Preparing the sound…</source>
        <translation>Der Ton wird vorbereitet …</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Projekt wird geöffnet …</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Preparing the parts’ images…</source>
        <translation>Die Bilder der Teile werden vorbereitet…</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>„%1“ wird gelesen…</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: no frame holds a figure.</source>
        <translation>Es gibt nichts, woraus ein Clip werden kann: Kein Bild enthält eine Figur.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected frames hold no figures.</source>
        <translation>Es gibt nichts, woraus ein Clip werden kann: Die ausgewählten Bilder enthalten keine Figuren.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected figures are not on the selected frames.</source>
        <translation>Es gibt nichts, woraus ein Clip werden kann: Die ausgewählten Figuren liegen nicht auf den ausgewählten Bildern.</translation>
    </message>
    <message>
        <source>The clipboard holds figures, not frames: use Paste to add them.</source>
        <translation>Die Zwischenablage enthält Figuren, keine Bilder: Fügen Sie sie mit Einfügen hinzu.</translation>
    </message>
    <message>
        <source>%1: holds no sound</source>
        <translation>%1: enthält keinen Ton</translation>
    </message>
    <message>
        <source>%1: its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>%1: Die Abtastrate liegt außerhalb von 1.000 bis 384.000 Hz</translation>
    </message>
    <message>
        <source>%1: damaged, its header promises more sound than the file holds</source>
        <translation>%1: beschädigt, sein Kopf verspricht mehr Ton, als die Datei enthält</translation>
    </message>
    <message>
        <source>These sounds cannot be played and stay silent; their clips keep them:
%1</source>
        <translation>Diese Töne können nicht abgespielt werden und bleiben stumm; ihre Clips behalten sie:
%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read: %2. It was not added.</source>
        <translation>„%1“ ist keine lesbare Tondatei: %2. Sie wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1-bit floating point</source>
        <translation>%1-Bit-Gleitkomma</translation>
    </message>
    <message>
        <source>%1-bit integers</source>
        <translation>%1-Bit-Ganzzahlen</translation>
    </message>
    <message>
        <source>its sound is in an encoding the program does not read (format code 0x%1)</source>
        <translation>ihr Ton ist in einer Kodierung, die das Programm nicht liest (Formatcode 0x%1)</translation>
    </message>
    <message>
        <source>its sound is encoded as %1, which the program does not read</source>
        <translation>ihr Ton ist als %1 kodiert, was das Programm nicht liest</translation>
    </message>
    <message>
        <source>it has %1 channels; only mono and stereo sounds are read</source>
        <translation>sie hat %1 Kanäle; nur Mono- und Stereoklänge werden gelesen</translation>
    </message>
    <message>
        <source>its samples are stored big-endian</source>
        <translation>ihre Samples sind im Big-Endian-Format gespeichert</translation>
    </message>
    <message>
        <source>it is larger than the 2 GB that the program reads</source>
        <translation>sie ist größer als die 2 GB, die das Programm liest</translation>
    </message>
    <message>
        <source>%1: not a sound file that can be read, %2</source>
        <translation>%1: keine lesbare Tondatei, %2</translation>
    </message>
    <message>
        <source>“%1” is damaged: only part of it could be read.

These layers came in:
%2</source>
        <translation>„%1“ ist beschädigt: Nur ein Teil davon konnte gelesen werden.

Diese Ebenen wurden übernommen:
%2</translation>
    </message>
    <message>
        <source>the WebP&apos;s frames cannot be read.</source>
        <translation>die Einzelbilder des WebP können nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Checking the pictures…</source>
        <translation>Bilder werden geprüft…</translation>
    </message>
    <message>
        <source>Reading the video…</source>
        <translation>Video wird gelesen…</translation>
    </message>
    <message>
        <source>Video import cancelled.</source>
        <translation>Videoimport abgebrochen.</translation>
    </message>
    <message>
        <source>The photo &quot;%1&quot; cannot be shown: %2</source>
        <translation>Das Foto „%1“ kann nicht angezeigt werden: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of the folder could not be shown and were left out:
%1</source>
        <translation>
            <numerusform>%n Bild des Ordners konnte nicht angezeigt werden und wurde ausgelassen:
%1</numerusform>
            <numerusform>%n Bilder des Ordners konnten nicht angezeigt werden und wurden ausgelassen:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps with audio</source>
        <translation>%1 Bilder mit %2 fps mit Audio importiert</translation>
    </message>
    <message>
        <source>Baking live physics…</source>
        <translation>Live-Physik wird gebacken…</translation>
    </message>
    <message>
        <source>The voice of the take could not be written (is the disk full?). The take has no voice.</source>
        <translation>Die Stimme der Aufnahme konnte nicht geschrieben werden (ist die Festplatte voll?). Die Aufnahme hat keine Stimme.</translation>
    </message>
    <message>
        <source>The voice of the take could not all be written (is the disk full?). It was added up to where the writing stopped.</source>
        <translation>Die Stimme der Aufnahme konnte nicht vollständig geschrieben werden (ist die Festplatte voll?). Sie wurde bis zu der Stelle hinzugefügt, an der das Schreiben abbrach.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too long: the program holds at most 2 GB of one sound, about 100 minutes of stereo at 44,100 Hz. It was not added.</source>
        <translation>„%1“ ist zu lang: Das Programm hält höchstens 2 GB eines Klangs, etwa 100 Minuten in Stereo bei 44.100 Hz. Die Datei wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1: too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>%1: zu lang, das Programm hält höchstens 2 GB eines Klangs (etwa 100 Minuten in Stereo bei 44.100 Hz)</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>Es gibt keine Bilder zum Exportieren.</translation>
    </message>
    <message>
        <source>Could not write into the image sequence folder:
%1</source>
        <translation>In den Ordner der Bildsequenz konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Could not move %1 into place: %2</source>
        <translation>%1 konnte nicht an seinen Zielort verschoben werden: %2</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>frame %1 could not be written to the cache: %2</source>
        <translation>Bild %1 konnte nicht in den Cache geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the frame cache folder %1 could not be made.</source>
        <translation>der Bild-Cache-Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the frame cache folder %1 takes no new folder: %2</source>
        <translation>im Bild-Cache-Ordner %1 kann kein neuer Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>the frames could not be kept in the cache: %1</source>
        <translation>die Bilder konnten nicht im Cache aufbewahrt werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture file(s) of this project were not found and show empty:
%1</source>
        <translation>
            <numerusform>%n Bilddatei dieses Projekts wurde nicht gefunden und wird leer angezeigt:
%1</numerusform>
            <numerusform>%n Bilddateien dieses Projekts wurden nicht gefunden und werden leer angezeigt:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The frames were imported, but the sound could not be extracted:
%1</source>
        <translation>Die Bilder wurden importiert, aber der Ton konnte nicht extrahiert werden:
%1</translation>
    </message>
    <message>
        <source>This take is recorded without voice: %1</source>
        <translation>Diese Aufnahme wird ohne Stimme aufgezeichnet: %1</translation>
    </message>
    <message>
        <source>no microphone was found.</source>
        <translation>es wurde kein Mikrofon gefunden.</translation>
    </message>
    <message>
        <source>the microphone %1 does not record 16-bit sound.</source>
        <translation>das Mikrofon %1 nimmt keinen 16-Bit-Ton auf.</translation>
    </message>
    <message>
        <source>no folder could be made for it in %1 (%2).</source>
        <translation>es konnte kein Ordner dafür in %1 angelegt werden (%2).</translation>
    </message>
    <message>
        <source>its file could not be made in %1 (%2).</source>
        <translation>ihre Datei konnte in %1 nicht angelegt werden (%2).</translation>
    </message>
    <message>
        <source>its file could not be written (%1).</source>
        <translation>ihre Datei konnte nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>the microphone %1 could not be started.</source>
        <translation>das Mikrofon %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Your work could not be backed up to:
%1</source>
        <translation>Ihre Arbeit konnte nicht gesichert werden unter:
%1</translation>
    </message>
    <message>
        <source>Save your work yourself until this is mended; this is not shown again until the program restarts.</source>
        <translation>Speichern Sie Ihre Arbeit selbst, bis dies behoben ist; diese Meldung erscheint erst nach einem Neustart des Programms wieder.</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Sicherung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The backups folder could not be made.</source>
        <translation>Der Sicherungsordner konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The scene could not be imported:
%1

%2</source>
        <translation>Die Szene konnte nicht importiert werden:
%1

%2</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 kann nicht abgespielt werden: %2</translation>
    </message>
    <message>
        <source>the media player cannot read it.</source>
        <translation>der Mediaplayer kann die Datei nicht lesen.</translation>
    </message>
    <message>
        <source>The sound stopped: the sound output device failed or stopped responding. Playback goes on without sound.</source>
        <translation>Der Ton wurde unterbrochen: Das Audioausgabegerät ist ausgefallen oder reagiert nicht mehr. Die Wiedergabe läuft ohne Ton weiter.</translation>
    </message>
    <message>
        <source>The sound cannot be played: its file for the player could not be written.
%1</source>
        <translation>Der Ton kann nicht abgespielt werden: Die Datei für den Player konnte nicht geschrieben werden.
%1</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1: damaged, its format or its sound data is missing</source>
        <translation>%1: beschädigt, Format- oder Tondaten fehlen</translation>
    </message>
    <message>
        <source>%1: not a WAV file</source>
        <translation>%1: keine WAV-Datei</translation>
    </message>
    <message>
        <source>%1: its sound is missing from the project file</source>
        <translation>%1: der Ton fehlt in der Projektdatei</translation>
    </message>
    <message>
        <source>%1: cannot be opened (%2)</source>
        <translation>%1: kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>%1 file(s) could not be written: %2</source>
        <translation>%1 Datei(en) konnte(n) nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The pictures and clips of the copy belong to another project and were left out.</source>
        <translation>Die Bilder und Clips der Kopie gehören zu einem anderen Projekt und wurden ausgelassen.</translation>
    </message>
    <message>
        <source>Your custom stamps</source>
        <translation>Ihre eigenen Stempel</translation>
    </message>
    <message>
        <source>Your custom textures</source>
        <translation>Ihre eigenen Texturen</translation>
    </message>
    <message>
        <source>Your brush library</source>
        <translation>Ihre Pinselbibliothek</translation>
    </message>
    <message>
        <source>Your fill texture library</source>
        <translation>Ihre Fülltextur-Bibliothek</translation>
    </message>
    <message>
        <source>the animation is too large: %1 frames of %2 x %3.</source>
        <translation>die Animation ist zu groß: %1 Bilder von %2 x %3.</translation>
    </message>
    <message>
        <source>The import stopped before its end and changed nothing.</source>
        <translation>Der Import wurde vor dem Ende abgebrochen und hat nichts verändert.</translation>
    </message>
    <message>
        <source>Work Stopped</source>
        <translation>Arbeit abgebrochen</translation>
    </message>
    <message>
        <source>The work stopped before its end and changed nothing.</source>
        <translation>Die Arbeit wurde vor dem Ende abgebrochen und hat nichts verändert.</translation>
    </message>
    <message>
        <source>%1 is too large to play with the project&apos;s other sounds: it stays silent.</source>
        <translation>%1 ist zu groß, um mit den anderen Tönen des Projekts abgespielt zu werden: Es bleibt stumm.</translation>
    </message>
    <message>
        <source>%1: too large to play with the project&apos;s other sounds</source>
        <translation>%1: zu groß, um mit den anderen Tönen des Projekts abgespielt zu werden</translation>
    </message>
    <message>
        <source>The imported scene has more layers than this one: the figures of its layers after Layer %1 were left out. Import to one layer to keep them.</source>
        <translation>Die importierte Szene hat mehr Ebenen als diese: Die Figuren ihrer Ebenen nach Ebene %1 wurden ausgelassen. Importieren Sie in eine einzige Ebene, um sie zu behalten.</translation>
    </message>
    <message>
        <source>The file manager could not show %1.</source>
        <translation>Der Dateimanager konnte %1 nicht anzeigen.</translation>
    </message>
    <message>
        <source>These segments are already linked.</source>
        <translation>Diese Segmente sind bereits verknüpft.</translation>
    </message>
    <message>
        <source>No frame is selected to take the background. Select a frame on the timeline.</source>
        <translation>Kein Bild ist ausgewählt, das den Hintergrund aufnehmen kann. Wählen Sie ein Bild in der Zeitleiste.</translation>
    </message>
    <message>
        <source>with the animations before it, too many frames to add at once: %1 frames in all.</source>
        <translation>zusammen mit den Animationen davor zu viele Bilder auf einmal: insgesamt %1 Bilder.</translation>
    </message>
    <message>
        <source>Lower Torso</source>
        <translation>Unterer Rumpf</translation>
    </message>
    <message>
        <source>Lower Back</source>
        <translation>Unterer Rücken</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Chest</source>
        <translation>Brust</translation>
    </message>
    <message>
        <source>Left Forearm</source>
        <translation>Linker Unterarm</translation>
    </message>
    <message>
        <source>Right Forearm</source>
        <translation>Rechter Unterarm</translation>
    </message>
    <message>
        <source>Left Thigh</source>
        <translation>Linker Oberschenkel</translation>
    </message>
    <message>
        <source>Left Shin</source>
        <translation>Linkes Schienbein</translation>
    </message>
    <message>
        <source>Right Thigh</source>
        <translation>Rechter Oberschenkel</translation>
    </message>
    <message>
        <source>Right Shin</source>
        <translation>Rechtes Schienbein</translation>
    </message>
    <message>
        <source>Upper Torso</source>
        <translation>Oberer Rumpf</translation>
    </message>
    <message>
        <source>Upper Back</source>
        <translation>Oberer Rücken</translation>
    </message>
    <message>
        <source>Mid Spine</source>
        <translation>Mittlere Wirbelsäule</translation>
    </message>
    <message>
        <source>Upper Spine</source>
        <translation>Obere Wirbelsäule</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Wirbelsäule</translation>
    </message>
</context>
<context>
    <name>DropShadowFxWidget</name>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>X-Versatz</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Y-Versatz</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Ausbreitung</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Innen</translation>
    </message>
</context>
<context>
    <name>EmitterMotionRow</name>
    <message>
        <source>Animate location</source>
        <translation>Position animieren</translation>
    </message>
    <message>
        <source>Animate where this effect comes from. Dragging its handles on the canvas, or editing the location here, then sets a key at the current frame.</source>
        <translation>Animieren, von wo dieser Effekt ausgeht. Das Ziehen seiner Griffe auf der Arbeitsfläche oder das Bearbeiten der Position hier setzt dann einen Schlüssel im aktuellen Bild.</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Vorheriger Schlüssel</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Schlüssel in diesem Bild hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Nächster Schlüssel</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Schlüssel %1</translation>
    </message>
    <message>
        <source>1 key</source>
        <translation>1 Schlüssel</translation>
    </message>
    <message>
        <source>%1 keys</source>
        <translation>%1 Schlüssel</translation>
    </message>
</context>
<context>
    <name>EmitterPanel</name>
    <message>
        <source>Pick on canvas</source>
        <translation>Auf der Arbeitsfläche wählen</translation>
    </message>
    <message>
        <source>Below All Layers</source>
        <translation>Unter allen Ebenen</translation>
    </message>
    <message>
        <source>Between Layers</source>
        <translation>Zwischen Ebenen</translation>
    </message>
    <message>
        <source>Above All Layers</source>
        <translation>Über allen Ebenen</translation>
    </message>
    <message>
        <source>Render:</source>
        <translation>Darstellung:</translation>
    </message>
    <message>
        <source>Where in the layer stack this is drawn</source>
        <translation>Wo im Ebenenstapel dies gezeichnet wird</translation>
    </message>
    <message>
        <source>Layer #:</source>
        <translation>Ebene Nr.:</translation>
    </message>
    <message>
        <source>Renders just below this layer number</source>
        <translation>Wird direkt unter dieser Ebenennummer dargestellt</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Animation</source>
        <translation>Animation exportieren</translation>
    </message>
    <message>
        <source>Video (MP4)</source>
        <translation>Video (MP4)</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PNG Image Sequence</source>
        <translation>PNG-Bildsequenz</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>Draft (50%)</source>
        <translation>Entwurf (50%)</translation>
    </message>
    <message>
        <source>Scene (100%)</source>
        <translation>Szene (100%)</translation>
    </message>
    <message>
        <source>Fit within 1080p (1920×1080)</source>
        <translation>Einpassen in 1080p (1920×1080)</translation>
    </message>
    <message>
        <source>Fit within 4K (3840×2160)</source>
        <translation>Einpassen in 4K (3840×2160)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Size preset:</source>
        <translation>Größenvorgabe:</translation>
    </message>
    <message>
        <source>% of scene size</source>
        <translation>% der Szenengröße</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Transparenter Hintergrund</translation>
    </message>
    <message>
        <source>All frames</source>
        <translation>Alle Bilder</translation>
    </message>
    <message>
        <source>From frame:</source>
        <translation>Von Bild:</translation>
    </message>
    <message>
        <source>To frame:</source>
        <translation>Bis Bild:</translation>
    </message>
    <message>
        <source>File numbering starts at:</source>
        <translation>Dateinummerierung beginnt bei:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% der Szenengröße (gleichmäßig)</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px
Frames: %5</source>
        <translation>Szene: %1 × %2 px
Ausgabe: %3 × %4 px
Bilder: %5</translation>
    </message>
    <message>
        <source>
(fits within %1 × %2)</source>
        <translation>
(passt in %1 × %2)</translation>
    </message>
    <message>
        <source>
Warning: destination drive may not have enough free space.</source>
        <translation>
Warnung: Auf dem Ziellaufwerk ist möglicherweise nicht genug Speicherplatz frei.</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Video speichern</translation>
    </message>
    <message>
        <source>Video Files (*.mp4)</source>
        <translation>Videodateien (*.mp4)</translation>
    </message>
    <message>
        <source>Save GIF</source>
        <translation>GIF speichern</translation>
    </message>
    <message>
        <source>Gif Files (*.gif)</source>
        <translation>GIF-Dateien (*.gif)</translation>
    </message>
    <message>
        <source>Choose Sequence Folder</source>
        <translation>Sequenzordner wählen</translation>
    </message>
    <message>
        <source>Please choose a destination.</source>
        <translation>Bitte wählen Sie ein Ziel.</translation>
    </message>
    <message>
        <source>Please choose a valid frame range (1–%1).</source>
        <translation>Bitte wählen Sie einen gültigen Bildbereich (1–%1).</translation>
    </message>
    <message>
        <source>The start frame must be before the end frame.</source>
        <translation>Das Startbild muss vor dem Endbild liegen.</translation>
    </message>
    <message>
        <source>The destination drive appears to have only %1 free, but this export may need about %2.

Continue anyway?</source>
        <translation>Auf dem Ziellaufwerk scheinen nur %1 frei zu sein, dieser Export benötigt aber etwa %2.

Trotzdem fortfahren?</translation>
    </message>
</context>
<context>
    <name>ExportScalePopup</name>
    <message>
        <source>Export Scale</source>
        <translation>Exportskalierung</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% der Szenengröße (gleichmäßig)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px</source>
        <translation>Szene: %1 × %2 px
Ausgabe: %3 × %4 px</translation>
    </message>
    <message>
        <source>Please choose a scale between 10% and 400%.</source>
        <translation>Bitte wählen Sie eine Skalierung zwischen 10% und 400%.</translation>
    </message>
</context>
<context>
    <name>FaceDialogs</name>
    <message>
        <source>The figure this window was opened for is no longer on the stage. Nothing was made.</source>
        <translation>Die Figur, für die dieses Fenster geöffnet wurde, ist nicht mehr auf der Bühne. Es wurde nichts erstellt.</translation>
    </message>
</context>
<context>
    <name>FfmpegCli</name>
    <message>
        <source>Failed to start FFmpeg.</source>
        <translation>FFmpeg konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>FFmpeg timed out.</source>
        <translation>Zeitüberschreitung bei FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg failed (exit code %1).</source>
        <translation>FFmpeg ist fehlgeschlagen (Exit-Code %1).</translation>
    </message>
    <message>
        <source>FFmpeg was not found. Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>FFmpeg wurde nicht gefunden. Installieren Sie das ffmpeg-Paket Ihres Systems oder legen Sie das Programm ffmpeg in den PATH.</translation>
    </message>
    <message>
        <source>Invalid extract path.</source>
        <translation>Ungültiger Extraktionspfad.</translation>
    </message>
    <message>
        <source>Invalid audio extract path.</source>
        <translation>Ungültiger Pfad für die Audioextraktion.</translation>
    </message>
    <message>
        <source>FFmpeg was stopped.</source>
        <translation>FFmpeg wurde angehalten.</translation>
    </message>
</context>
<context>
    <name>FrameCommandMenus</name>
    <message>
        <source>Set Marker Color</source>
        <translation>Markierungsfarbe festlegen</translation>
    </message>
</context>
<context>
    <name>FrameDialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>FrameRangePopup</name>
    <message>
        <source>From Frame:</source>
        <translation>Von Bild:</translation>
    </message>
    <message>
        <source>To Frame:</source>
        <translation>Bis Bild:</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Text hinzufügen</translation>
    </message>
</context>
<context>
    <name>FrameViewer</name>
    <message>
        <source>Frame timeline</source>
        <translation>Bild-Zeitleiste</translation>
    </message>
    <message>
        <source>Timeline showing frame thumbnails, selection, and playback position.</source>
        <translation>Zeitleiste mit Bildminiaturen, Auswahl und Wiedergabeposition.</translation>
    </message>
    <message>
        <source>Set Marker Color</source>
        <translation>Markierungsfarbe festlegen</translation>
    </message>
    <message>
        <source>Camera Tween</source>
        <translation>Kamera-Interpolation</translation>
    </message>
</context>
<context>
    <name>FxGripHandle</name>
    <message>
        <source>Drag to reorder</source>
        <translation>Ziehen zum Umsortieren</translation>
    </message>
</context>
<context>
    <name>FxPickerButton</name>
    <message>
        <source>Choose Effect  ▾</source>
        <translation>Effekt wählen  ▾</translation>
    </message>
</context>
<context>
    <name>FxPropertyCatalog</name>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Entwicklung</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Entwicklungstempo</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Hartes Alpha</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Rasterzeilen</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Zeilenabstand</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Wölbung</translation>
    </message>
    <message>
        <source>RGB Fringe</source>
        <translation>RGB-Farbsaum</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Linienfarbe</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Spurlage</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Störstreifen</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Staffelung</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Chroma</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Dropouts</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblassen</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Belichtung</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Helligkeit</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Kontrast</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Tiefen</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Lichter</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Temperatur</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Tönung</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Split-Toning</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Mitte X</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Mitte Y</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Unschärfe</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwellenwert</translation>
    </message>
    <message>
        <source>Limit Overflow</source>
        <translation>Überlauf begrenzen</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Ladungsfarbe</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Blitzfarbe</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Partikel</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Farbvar.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Ausbreitung</translation>
    </message>
    <message>
        <source>Branches</source>
        <translation>Verzweigungen</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Ursprung</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Versatz X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Versatz Y</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Toleranz</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Weichheit</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Abschrägung</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Abdeckung</translation>
    </message>
    <message>
        <source>Color Influence</source>
        <translation>Farbeinfluss</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Geschwindigkeit X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Geschwindigkeit Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Komplexität</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Ränder fixieren</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Bereich</translation>
    </message>
</context>
<context>
    <name>FxPropertyKeyBar</name>
    <message>
        <source>Animate this property</source>
        <translation>Diese Eigenschaft animieren</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Vorheriger Schlüssel</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Schlüssel in diesem Bild hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Nächster Schlüssel</translation>
    </message>
    <message>
        <source>Stop animating this property</source>
        <translation>Animation dieser Eigenschaft beenden</translation>
    </message>
</context>
<context>
    <name>FxTypeRegistry</name>
    <message>
        <source>Blur</source>
        <translation>Weichzeichnen</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Einfärben</translation>
    </message>
    <message>
        <source>Directional Blur</source>
        <translation>Richtungsunschärfe</translation>
    </message>
    <message>
        <source>Light Highlight</source>
        <translation>Lichtkante</translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Chroma-Key</translation>
    </message>
    <message>
        <source>Turbulent Displace</source>
        <translation>Turbulentes Versetzen</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Bloom</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Old TV</source>
        <translation>Alter Fernseher</translation>
    </message>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Chromatische Aberration</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Partikel</translation>
    </message>
    <message>
        <source>Light Effects</source>
        <translation>Lichteffekte</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Farbanpassung</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Kante</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Distort</source>
        <translation>Verzerren</translation>
    </message>
</context>
<context>
    <name>FxWidget</name>
    <message>
        <source>Collapse/expand</source>
        <translation>Ein-/Ausklappen</translation>
    </message>
    <message>
        <source>Show or hide this effect</source>
        <translation>Diesen Effekt ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Effect visibility</source>
        <translation>Sichtbarkeit des Effekts</translation>
    </message>
    <message>
        <source>Remove effect</source>
        <translation>Effekt entfernen</translation>
    </message>
    <message>
        <source>Editing on canvas</source>
        <translation>Bearbeitung auf der Arbeitsfläche</translation>
    </message>
    <message>
        <source>Tween</source>
        <translation>Interpolation</translation>
    </message>
</context>
<context>
    <name>Gamepad</name>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>LB</source>
        <translation>LB</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>L stick X</source>
        <translation>L-Stick X</translation>
    </message>
    <message>
        <source>L stick Y</source>
        <translation>L-Stick Y</translation>
    </message>
    <message>
        <source>R stick X</source>
        <translation>R-Stick X</translation>
    </message>
    <message>
        <source>R stick Y</source>
        <translation>R-Stick Y</translation>
    </message>
    <message>
        <source>L stick</source>
        <translation>L-Stick</translation>
    </message>
    <message>
        <source>R stick</source>
        <translation>R-Stick</translation>
    </message>
    <message>
        <source>WASD</source>
        <translation>WASD</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>W/S</source>
        <translation>W/S</translation>
    </message>
    <message>
        <source>Up/Down</source>
        <translation>Oben/Unten</translation>
    </message>
    <message>
        <source>A/D</source>
        <translation>A/D</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Links/Rechts</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>L-Trigger</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>R-Trigger</translation>
    </message>
    <message>
        <source>Key…</source>
        <translation>Taste…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>GlowFxWidget</name>
    <message>
        <source>Glow</source>
        <translation>Leuchten</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>GradientStopRampWidget</name>
    <message>
        <source>Remove color stop</source>
        <translation>Farbstopp entfernen</translation>
    </message>
</context>
<context>
    <name>GrainSceneFxWidget</name>
    <message>
        <source>Grain</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
</context>
<context>
    <name>ImageHandlesDialog</name>
    <message>
        <source>Adjust Handles</source>
        <translation>Griffe anpassen</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ImportScenePopup</name>
    <message>
        <source>Import Scene</source>
        <translation>Szene importieren</translation>
    </message>
    <message>
        <source>Import at Frame:</source>
        <translation>Importieren bei Bild:</translation>
    </message>
    <message>
        <source>Import to:</source>
        <translation>Importieren nach:</translation>
    </message>
    <message>
        <source>Original Layers</source>
        <translation>Ursprüngliche Ebenen</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Ebene %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>InsertTweenedFramesPopup</name>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Zwischenbilder einfügen</translation>
    </message>
    <message>
        <source>Frames to Insert:</source>
        <translation>Einzufügende Bilder:</translation>
    </message>
    <message>
        <source>Tween Type:</source>
        <translation>Interpolationsart:</translation>
    </message>
</context>
<context>
    <name>InvertSceneFxWidget</name>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
</context>
<context>
    <name>KeyframeCaddyPanel</name>
    <message>
        <source>Regenerate thumbnails (use if the clip&apos;s frames changed)</source>
        <translation>Miniaturen neu erzeugen (falls sich die Bilder des Clips geändert haben)</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Bedienfeldoptionen</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Bedienfeld lösen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select a clip or image segment to see its frames here.</source>
        <translation>Wählen Sie einen Clip oder ein Bildsegment aus, um seine Bilder hier zu sehen.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>Miniaturgröße</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Dieses Bedienfeld lösen</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Dieses Bedienfeld andocken</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes</translation>
    </message>
</context>
<context>
    <name>LayersXml</name>
    <message>
        <source>The clips name more layers than the file holds.</source>
        <translation>Die Clips nennen mehr Ebenen, als die Datei enthält.</translation>
    </message>
</context>
<context>
    <name>LegacyFrames</name>
    <message>
        <source>Too many frames for %1 layers in a file this small.</source>
        <translation>Zu viele Bilder für %1 Ebenen in einer so kleinen Datei.</translation>
    </message>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>Das Vorschaubild von Bild %1 ist für eine so kleine Datei zu groß.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Library panel</source>
        <translation>Bibliotheks-Bedienfeld</translation>
    </message>
    <message>
        <source>Search, browse, and manage library items.</source>
        <translation>Bibliothekselemente suchen, durchsuchen und verwalten.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Figur zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen...</translation>
    </message>
    <message>
        <source>Library search</source>
        <translation>Bibliothekssuche</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Bibliotheksordner anzeigen</translation>
    </message>
    <message>
        <source>Library category</source>
        <translation>Bibliothekskategorie</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Verwalten</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>Die enthaltenen Figuren konnten nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Namen wählen</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>There is nothing to save: the item has no frames.</source>
        <translation>Es gibt nichts zu speichern: das Element hat keine Bilder.</translation>
    </message>
    <message>
        <source>The library folder %1 could not be made.</source>
        <translation>Der Bibliotheksordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The library item could not be written to %1.

%2</source>
        <translation>Das Bibliothekselement konnte nicht nach %1 geschrieben werden.

%2</translation>
    </message>
    <message>
        <source>It is not a library item that can be read.</source>
        <translation>Es ist kein lesbares Bibliothekselement.</translation>
    </message>
    <message>
        <source>Add Library Files</source>
        <translation>Bibliotheksdateien hinzufügen</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>Keine Dateien ausgewählt.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Bibliotheksdatei importieren</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Nicht zur Bibliothek hinzugefügt:
%1</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Dateien wurden zur Bibliothek hinzugefügt.</translation>
    </message>
    <message>
        <source>Unable to delete included figures.</source>
        <translation>Die enthaltenen Figuren konnten nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Möchten Sie dieses Element wirklich löschen?
</translation>
    </message>
    <message>
        <source>Library Files(*.vklib)</source>
        <translation>Bibliotheksdateien(*.vklib)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Ohne Kategorie</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Die Datei konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>LibraryItem</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>LightHighlightFxWidget</name>
    <message>
        <source>Light Highlight</source>
        <translation>Lichtkante</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Rim Width</source>
        <translation>Randbreite</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Abdeckung</translation>
    </message>
    <message>
        <source>Influence</source>
        <translation>Einfluss</translation>
    </message>
</context>
<context>
    <name>LightSceneFxWidget</name>
    <message>
        <source>Light Effects</source>
        <translation>Lichteffekte</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorgabe:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Lichtbogen</translation>
    </message>
    <message>
        <source>Pulse / Shockwave</source>
        <translation>Puls / Schockwelle</translation>
    </message>
    <message>
        <source>Glow Orb</source>
        <translation>Leuchtkugel</translation>
    </message>
    <message>
        <source>Shape &amp;&amp; Placement</source>
        <translation>Form &amp;&amp; Platzierung</translation>
    </message>
    <message>
        <source>Click a point on the canvas</source>
        <translation>Klicken Sie auf einen Punkt der Arbeitsfläche</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Ring around the start point</source>
        <translation>Ring um den Startpunkt</translation>
    </message>
    <message>
        <source>Ring Radius:</source>
        <translation>Ringradius:</translation>
    </message>
    <message>
        <source>Fraction of the scene&apos;s shorter side</source>
        <translation>Anteil der kürzeren Szenenseite</translation>
    </message>
    <message>
        <source>Detail:</source>
        <translation>Detail:</translation>
    </message>
    <message>
        <source>How many times the bolt is subdivided</source>
        <translation>Wie oft der Blitz unterteilt wird</translation>
    </message>
    <message>
        <source>Jaggedness:</source>
        <translation>Zackigkeit:</translation>
    </message>
    <message>
        <source>Branches:</source>
        <translation>Verzweigungen:</translation>
    </message>
    <message>
        <source>Branch Length:</source>
        <translation>Verzweigungslänge:</translation>
    </message>
    <message>
        <source>Max Radius:</source>
        <translation>Max. Radius:</translation>
    </message>
    <message>
        <source>Ring Width:</source>
        <translation>Ringbreite:</translation>
    </message>
    <message>
        <source>Orb Radius:</source>
        <translation>Kugelradius:</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Orb Pulse:</source>
        <translation>Kugelpuls:</translation>
    </message>
    <message>
        <source>How much the orb swells each period</source>
        <translation>Wie stark die Kugel pro Periode anschwillt</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Periode:</translation>
    </message>
    <message>
        <source>Frames per pulse</source>
        <translation>Bilder pro Puls</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Core:</source>
        <translation>Kern:</translation>
    </message>
    <message>
        <source>Glow:</source>
        <translation>Leuchten:</translation>
    </message>
    <message>
        <source>Core Width:</source>
        <translation>Kernbreite:</translation>
    </message>
    <message>
        <source>Glow Width:</source>
        <translation>Leuchtbreite:</translation>
    </message>
    <message>
        <source>Intensity:</source>
        <translation>Intensität:</translation>
    </message>
    <message>
        <source>Flicker:</source>
        <translation>Flackern:</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; Rendern</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Startbild</translation>
    </message>
    <message>
        <source>End frame (-1 means it runs forever)</source>
        <translation>Endbild (-1 bedeutet, dass es endlos läuft)</translation>
    </message>
    <message>
        <source>Strike Frames:</source>
        <translation>Blitzbilder:</translation>
    </message>
    <message>
        <source>How long each strike stays visible</source>
        <translation>Wie lange jeder Einschlag sichtbar bleibt</translation>
    </message>
    <message>
        <source>Gap Frames:</source>
        <translation>Pausenbilder:</translation>
    </message>
    <message>
        <source>Dark frames between strikes (0 strikes continuously)</source>
        <translation>Dunkle Bilder zwischen den Einschlägen (0 = durchgehende Einschläge)</translation>
    </message>
    <message>
        <source>Reshape Every:</source>
        <translation>Neu formen alle:</translation>
    </message>
    <message>
        <source>Frames between new random bolt shapes</source>
        <translation>Bilder zwischen neuen zufälligen Blitzformen</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Funken</translation>
    </message>
    <message>
        <source>Throw off sparks</source>
        <translation>Funken sprühen</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Lebensdauer:</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Scene Flash</source>
        <translation>Szenenblitz</translation>
    </message>
    <message>
        <source>Light up the whole scene on each strike</source>
        <translation>Bei jedem Einschlag die ganze Szene aufhellen</translation>
    </message>
    <message>
        <source>Strength:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Center:</source>
        <translation>Mitte:</translation>
    </message>
    <message>
        <source>Scene flash is available for Lightning</source>
        <translation>Der Szenenblitz ist für „Blitz“ verfügbar</translation>
    </message>
</context>
<context>
    <name>LipSyncPopup</name>
    <message>
        <source>Preston Blair</source>
        <translation>Preston Blair</translation>
    </message>
    <message>
        <source>Open / Closed</source>
        <translation>Offen / Geschlossen</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Mund</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>Generated</source>
        <translation>Erzeugt</translation>
    </message>
    <message>
        <source>Phonemes</source>
        <translation>Phoneme</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Kanal</translation>
    </message>
    <message>
        <source>Assign each stop. A frame or image switches when that stop is reached. A drawing blends on the way there.</source>
        <translation>Weisen Sie jeden Halt zu. Ein Bild wechselt, wenn dieser Halt erreicht ist. Eine Zeichnung wird auf dem Weg dorthin überblendet.</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Ton:</translation>
    </message>
    <message>
        <source>Play selected sound</source>
        <translation>Ausgewählten Ton abspielen</translation>
    </message>
    <message>
        <source>Recognizer:</source>
        <translation>Erkennung:</translation>
    </message>
    <message>
        <source>PocketSphinx (English)</source>
        <translation>PocketSphinx (Englisch)</translation>
    </message>
    <message>
        <source>Phonetic (any language)</source>
        <translation>Phonetisch (jede Sprache)</translation>
    </message>
    <message>
        <source>Dialog script (optional — improves accuracy):</source>
        <translation>Dialogtext (optional – verbessert die Genauigkeit):</translation>
    </message>
    <message>
        <source>Enter the spoken dialog if available…</source>
        <translation>Gesprochenen Dialog eingeben, falls vorhanden…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Lips</source>
        <translation>Lippen</translation>
    </message>
    <message>
        <source>Two lips, traced from the camera or built from each sound. Line is the outline, Fill is the lip, and Inside is the opening.</source>
        <translation>Zwei Lippen, von der Kamera erfasst oder aus jedem Laut erzeugt. „Linie“ ist der Umriss, „Füllung“ die Lippe und „Innen“ die Öffnung.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Line color and brush. Stamped brushes and the other line styles are in this picker.</source>
        <translation>Linienfarbe und Pinsel. Stempelpinsel und die anderen Linienstile sind in diesem Wähler.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllung</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Füllfarbe. Eine transparente Füllung lässt „Linie“ ungefüllt.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Color inside the mouth. Black by default. A clear color leaves the opening empty.</source>
        <translation>Farbe im Mundinneren. Standardmäßig schwarz. Eine transparente Farbe lässt die Öffnung leer.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Zähne</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Farbe der oberen Zähne.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Zunge</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Farbe der Zunge. Eine transparente Farbe blendet sie aus.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Dicke</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Strichbreite dieses erzeugten Mundes.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Übertreiben</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Skaliert den Ausdruck. 1 folgt dem erkannten Gesicht. Höhere Werte verstärken Lächeln, Stirnrunzeln und Öffnungen.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Max. Öffnung</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Wie weit sich der Mund öffnen kann. Niedrigere Werte verhindern, dass der Mund einer kleinen Figur das Gesicht verschluckt.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Oberlippe</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 öffnet durch Senken des Kiefers. 1 hebt die Oberlippe so weit, wie die Unterlippe sinkt.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Verjüngung</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 ist eine gleichmäßige Linie. Höhere Werte machen die Mundwinkel dünner, wie bei einem Pinselstrich.</translation>
    </message>
    <message>
        <source>Smirk</source>
        <translation>Schiefes Lächeln</translation>
    </message>
    <message>
        <source>How far one corner tips up while the other drops. 0 keeps the corners level, 2 doubles a smirk.</source>
        <translation>Wie weit ein Mundwinkel nach oben kippt, während der andere sinkt. 0 hält die Mundwinkel auf gleicher Höhe, 2 verdoppelt ein schiefes Lächeln.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Stimmung</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>Links eher traurig, rechts eher fröhlich. Die Mitte folgt dem erkannten Gesicht. An beiden Enden kommt der gegenteilige Ausdruck kaum noch durch.</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Every frame</source>
        <translation>Jedes Bild</translation>
    </message>
    <message>
        <source>On twos</source>
        <translation>Auf Zweien</translation>
    </message>
    <message>
        <source>On threes</source>
        <translation>Auf Dreien</translation>
    </message>
    <message>
        <source>How often the mouth may change when recording or applying lip sync. Twos and threes hold each mouth for 2 or 3 frames, like hand-drawn animation.</source>
        <translation>Wie oft sich der Mund beim Aufnehmen oder Anwenden der Lippensynchronisation ändern darf. Auf Zweien und auf Dreien halten jeden Mund 2 oder 3 Bilder lang, wie bei handgezeichneter Animation.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Akzente</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Grübchen in lächelnden Mundwinkeln und ein kurzer Strich unter einer geöffneten Unterlippe.</translation>
    </message>
    <message>
        <source>Open and closed</source>
        <translation>Offen und geschlossen</translation>
    </message>
    <message>
        <source>Lip sync and Follow use a shut mouth and one open mouth.</source>
        <translation>Lippensynchronisation und Folgen verwenden einen geschlossenen und einen offenen Mund.</translation>
    </message>
    <message>
        <source>Holds the open mouth while pressed. Release shows the shut mouth.</source>
        <translation>Hält den offenen Mund, solange gedrückt. Beim Loslassen erscheint der geschlossene Mund.</translation>
    </message>
    <message>
        <source>Use a vertical line where the mouth sits, drawn downward. The mouth crosses that line and opens along it.</source>
        <translation>Zeichnen Sie dort, wo der Mund sitzt, eine senkrechte Linie von oben nach unten. Der Mund kreuzt diese Linie und öffnet sich an ihr entlang.</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>A I</source>
        <translation>A I</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>O</source>
        <translation>O</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>F V</source>
        <translation>F V</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>M B P</source>
        <translation>M B P</translation>
    </message>
    <message>
        <source>W Q</source>
        <translation>W Q</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>Ruhe</translation>
    </message>
    <message>
        <source>Choose a segment that has images or a clip.</source>
        <translation>Wählen Sie ein Segment mit Bildern oder einem Clip.</translation>
    </message>
    <message>
        <source>Lip Sync</source>
        <translation>Lippensynchronisation</translation>
    </message>
    <message>
        <source>Select a segment that has images or a movie clip.</source>
        <translation>Wählen Sie ein Segment mit Bildern oder einem Movieclip aus.</translation>
    </message>
    <message>
        <source>Choose a sound clip to analyze.</source>
        <translation>Wählen Sie einen Tonclip zum Analysieren.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app.</source>
        <translation>Rhubarb wurde neben dem Programm nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not make a folder for the lip-sync files in %1.</source>
        <translation>In %1 konnte kein Ordner für die Lippensynchronisationsdateien angelegt werden.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Wählen Sie das Segment aus, auf das der Mund gezeichnet werden soll.</translation>
    </message>
    <message>
        <source>Turn on the camera to see what it reads.</source>
        <translation>Schalten Sie die Kamera ein, um zu sehen, was sie erkennt.</translation>
    </message>
    <message>
        <source>Face the camera to see what it reads.</source>
        <translation>Schauen Sie in die Kamera, um zu sehen, was sie erkennt.</translation>
    </message>
    <message>
        <source>Rest your face for a moment so frowns read from your own resting mouth.</source>
        <translation>Entspannen Sie Ihr Gesicht einen Moment, damit Stirnrunzeln von Ihrem eigenen Ruhemund aus erkannt wird.</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>Halt %1</translation>
    </message>
    <message>
        <source>This channel has no stops yet.</source>
        <translation>Dieser Kanal hat noch keine Halte.</translation>
    </message>
    <message>
        <source>Shows this stop while held. Release returns to Closed.</source>
        <translation>Zeigt diesen Halt, solange gedrückt. Beim Loslassen wird wieder „Geschlossen“ gezeigt.</translation>
    </message>
    <message>
        <source>Shows this stop while held. A button takes the mouth off the camera. Nothing held stays on the rest stop.</source>
        <translation>Zeigt diesen Halt, solange gedrückt. Eine Taste löst den Mund von der Kamera. Solange nichts gedrückt ist, bleibt der Ruhe-Halt.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Press, then a key. Hold that key to show this stop. Escape clears it.</source>
        <translation>Drücken, dann eine Taste. Halten Sie diese Taste, um diesen Halt zu zeigen. Escape löscht sie.</translation>
    </message>
    <message>
        <source>No sounds cover the current frame or start later in the scene.</source>
        <translation>Kein Ton deckt das aktuelle Bild ab oder beginnt später in der Szene.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app. Place rhubarb (and its res folder) in a “rhubarb” folder beside Vellumkin.</source>
        <translation>Rhubarb wurde neben dem Programm nicht gefunden. Legen Sie rhubarb (und seinen res-Ordner) in einen Ordner „rhubarb“ neben Vellumkin.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>%1  (frame %2)</source>
        <translation>%1  (Bild %2)</translation>
    </message>
    <message>
        <source>Holds the open drawing while pressed. Release shows Closed.</source>
        <translation>Hält die offene Zeichnung, solange gedrückt. Beim Loslassen wird „Geschlossen“ gezeigt.</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Bild %1</translation>
    </message>
    <message>
        <source>Press, then a key. Hold this key to show this frame. Escape clears it.</source>
        <translation>Drücken, dann eine Taste. Halten Sie diese Taste, um dieses Bild zu zeigen. Escape löscht sie.</translation>
    </message>
    <message>
        <source>Put the mouth back to how it was when this window opened.</source>
        <translation>Den Mund so zurücksetzen, wie er beim Öffnen dieses Fensters war.</translation>
    </message>
    <message>
        <source>Keep this mouth for Follow and Record.</source>
        <translation>Diesen Mund für Folgen und Aufnehmen behalten.</translation>
    </message>
    <message>
        <source>Apply draws this mouth on the selected segment for every frame of the sound. No camera needed.</source>
        <translation>„Anwenden“ zeichnet diesen Mund für jedes Bild des Tons auf das ausgewählte Segment. Keine Kamera nötig.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is the talking mouth. A button holds Open while it is pressed.</source>
        <translation>„Geschlossen“ ist der Ruhemund. „Offen“ ist der sprechende Mund. Eine Taste hält „Offen“, solange sie gedrückt ist.</translation>
    </message>
    <message>
        <source>Choose the sounds you have. Off skips one, and the camera uses the closest drawing. A wide mouth uses the open drawing.</source>
        <translation>Wählen Sie die Laute, die Sie haben. „Aus“ überspringt einen, und die Kamera verwendet die ähnlichste Zeichnung. Ein breiter Mund verwendet die offene Zeichnung.</translation>
    </message>
    <message>
        <source>A missing shape uses the closest drawing. A wide mouth uses Open.</source>
        <translation>Eine fehlende Form verwendet die ähnlichste Zeichnung. Ein breiter Mund verwendet „Offen“.</translation>
    </message>
    <message>
        <source>Follow and Record use this live.</source>
        <translation>Folgen und Aufnehmen verwenden dies live.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is every other sound.</source>
        <translation>„Geschlossen“ ist der Ruhemund. „Offen“ ist jeder andere Laut.</translation>
    </message>
    <message>
        <source>Off skips a sound. Apply uses the closest drawing you did set.</source>
        <translation>„Aus“ überspringt einen Laut. „Anwenden“ verwendet die ähnlichste Zeichnung, die Sie festgelegt haben.</translation>
    </message>
    <message>
        <source>A I uses Open. E uses Smile. O, U, and W Q use Round. M B P uses Closed. Several sounds can share one drawing.</source>
        <translation>A I verwendet „Offen“. E verwendet „Lächeln“. O, U und W Q verwenden „Rund“. M B P verwendet „Geschlossen“. Mehrere Laute können eine Zeichnung teilen.</translation>
    </message>
    <message>
        <source>Assign Closed and Open. Rest and M B P use Closed. Every other sound uses Open.</source>
        <translation>Weisen Sie „Geschlossen“ und „Offen“ zu. Ruhe und M B P verwenden „Geschlossen“. Jeder andere Laut verwendet „Offen“.</translation>
    </message>
    <message>
        <source>Assign each stop to a sound. A frame switches when the sound reaches that stop. A drawing blends into it.</source>
        <translation>Weisen Sie jeden Halt einem Laut zu. Ein Bild wechselt, wenn der Laut diesen Halt erreicht. Eine Zeichnung wird in ihn überblendet.</translation>
    </message>
    <message>
        <source>Analyzing audio…</source>
        <translation>Audio wird analysiert…</translation>
    </message>
    <message>
        <source>K S T</source>
        <translation>K S T</translation>
    </message>
    <message>
        <source>Eh</source>
        <translation>Eh</translation>
    </message>
    <message>
        <source>Ah</source>
        <translation>Ah</translation>
    </message>
    <message>
        <source>Oh</source>
        <translation>Oh</translation>
    </message>
    <message>
        <source>Oo W</source>
        <translation>Oo W</translation>
    </message>
    <message>
        <source>How this mouth draws each sound with the settings above.</source>
        <translation>Wie dieser Mund jeden Laut mit den obigen Einstellungen zeichnet.</translation>
    </message>
    <message>
        <source>What the camera reads right now, before Exaggerate and Max open.</source>
        <translation>Was die Kamera gerade erkennt, vor „Übertreiben“ und „Max. Öffnung“.</translation>
    </message>
    <message>
        <source>Smile</source>
        <translation>Lächeln</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Rund</translation>
    </message>
    <message>
        <source>Unable to open Rhubarb output: %1</source>
        <translation>Rhubarb-Ausgabe kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Invalid Rhubarb data file.</source>
        <translation>Ungültige Rhubarb-Datendatei.</translation>
    </message>
    <message>
        <source>Rhubarb failed.</source>
        <translation>Rhubarb ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Rhubarb executable not found.</source>
        <translation>Rhubarb-Programmdatei nicht gefunden.</translation>
    </message>
    <message>
        <source>Rhubarb took too long and was stopped.</source>
        <translation>Rhubarb hat zu lange gebraucht und wurde angehalten.</translation>
    </message>
    <message>
        <source>Rhubarb failed (exit code %1).</source>
        <translation>Rhubarb ist fehlgeschlagen (Exitcode %1).</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Unbenutzt</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Breit</translation>
    </message>
    <message>
        <source>Funnel</source>
        <translation>Trichter</translation>
    </message>
    <message>
        <source>Pucker</source>
        <translation>Spitzmund</translation>
    </message>
    <message>
        <source>Lower lip</source>
        <translation>Unterlippe</translation>
    </message>
    <message>
        <source>Could not write the dialog script file for Rhubarb: %1</source>
        <translation>Die Dialogtextdatei für Rhubarb konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Failed to start Rhubarb: %1</source>
        <translation>Rhubarb konnte nicht gestartet werden: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Frame Picker</source>
        <translation>Bildauswahl</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Charakter</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop-Motion</translation>
    </message>
    <message>
        <source>Switch workspace layout</source>
        <translation>Arbeitsbereich-Layout wechseln</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export Animation (Alt+V)</source>
        <translation>Animation exportieren (Alt+V)</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>Animation exportieren</translation>
    </message>
    <message>
        <source>Motion Paths</source>
        <translation>Bewegungspfade</translation>
    </message>
    <message>
        <source>OpenGL Required</source>
        <translation>OpenGL erforderlich</translation>
    </message>
    <message>
        <source>Vellumkin requires OpenGL 3.2 or newer for drawing, stamp brushes, and export. The app may not work correctly until your graphics drivers are updated.</source>
        <translation>Vellumkin benötigt OpenGL 3.2 oder neuer zum Zeichnen, für Stempelpinsel und für den Export. Das Programm funktioniert möglicherweise erst richtig, wenn Sie Ihre Grafiktreiber aktualisiert haben.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Save before installing the update?
</source>
        <translation>Vor dem Installieren des Updates speichern?
</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Save before closing?
</source>
        <translation>Vor dem Schließen speichern?
</translation>
    </message>
    <message>
        <source>Bypass Path</source>
        <translation>Pfad umgehen</translation>
    </message>
    <message>
        <source>Show timing paths as guides; clicks go to drawing tools</source>
        <translation>Zeitpfade als Hilfslinien zeigen; Klicks gehen an die Zeichenwerkzeuge</translation>
    </message>
    <message>
        <source>Move Path</source>
        <translation>Pfad verschieben</translation>
    </message>
    <message>
        <source>Move or scale a timing path</source>
        <translation>Zeitpfad verschieben oder skalieren</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Draw a freehand timing path</source>
        <translation>Freihand-Zeitpfad zeichnen</translation>
    </message>
    <message>
        <source>Path Line</source>
        <translation>Pfadlinie</translation>
    </message>
    <message>
        <source>Create a straight timing path</source>
        <translation>Geraden Zeitpfad erstellen</translation>
    </message>
    <message>
        <source>Path Rectangle</source>
        <translation>Pfadrechteck</translation>
    </message>
    <message>
        <source>Create a rectangular timing path</source>
        <translation>Rechteckigen Zeitpfad erstellen</translation>
    </message>
    <message>
        <source>Path Circle</source>
        <translation>Pfadkreis</translation>
    </message>
    <message>
        <source>Create a circular timing path</source>
        <translation>Kreisförmigen Zeitpfad erstellen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>Abspielen (Space)</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Loop Playback</source>
        <translation>Wiedergabe in Schleife</translation>
    </message>
    <message>
        <source>Pick Across Layers</source>
        <translation>Ebenenübergreifend auswählen</translation>
    </message>
    <message>
        <source>Pick across layers when nothing hit</source>
        <translation>Ebenenübergreifend auswählen, wenn nichts getroffen wurde</translation>
    </message>
    <message>
        <source>Play Last 10 Frames</source>
        <translation>Letzte 10 Bilder abspielen</translation>
    </message>
    <message>
        <source>Play last 10 frames (Shift + Space)</source>
        <translation>Letzte 10 Bilder abspielen (Umschalt + Leertaste)</translation>
    </message>
    <message>
        <source>Play Last 50 Frames</source>
        <translation>Letzte 50 Bilder abspielen</translation>
    </message>
    <message>
        <source>Play last 50 frames (Ctrl + Space)</source>
        <translation>Letzte 50 Bilder abspielen (Strg + Leertaste)</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>Hohe Qualität</translation>
    </message>
    <message>
        <source>Show Final Images for Preview</source>
        <translation>Endgültige Bilder in der Vorschau zeigen</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Focus Check</source>
        <translation>Fokusprüfung</translation>
    </message>
    <message>
        <source>Pick Focus</source>
        <translation>Fokus wählen</translation>
    </message>
    <message>
        <source>Pick Focus Check Area</source>
        <translation>Bereich der Fokusprüfung wählen</translation>
    </message>
    <message>
        <source>Flip Canvas Horizontally</source>
        <translation>Arbeitsfläche horizontal spiegeln</translation>
    </message>
    <message>
        <source>Flip the stop-motion canvas horizontally</source>
        <translation>Stop-Motion-Arbeitsfläche horizontal spiegeln</translation>
    </message>
    <message>
        <source>Difference Mode</source>
        <translation>Differenzmodus</translation>
    </message>
    <message>
        <source>Compare the line-up image with live view (same = black, differences = gray/white)</source>
        <translation>Referenzbild mit der Live-Ansicht vergleichen (gleich = schwarz, Unterschiede = grau/weiß)</translation>
    </message>
    <message>
        <source>Place Capture Camera Here</source>
        <translation>Aufnahmekamera hierher setzen</translation>
    </message>
    <message>
        <source>Set the stop-motion capture camera on this frame</source>
        <translation>Stop-Motion-Aufnahmekamera auf dieses Bild setzen</translation>
    </message>
    <message>
        <source>Move Capture Camera to End</source>
        <translation>Aufnahmekamera ans Ende setzen</translation>
    </message>
    <message>
        <source>Park the stop-motion capture camera after the last shot</source>
        <translation>Stop-Motion-Aufnahmekamera hinter die letzte Aufnahme setzen</translation>
    </message>
    <message>
        <source>Capture Frame</source>
        <translation>Bild aufnehmen</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame (Enter / NumPad Enter)</source>
        <translation>Aktuelle Live-Ansicht / aktuelles Kamerabild aufnehmen (Enter / NumPad Enter)</translation>
    </message>
    <message>
        <source>Go to Live View</source>
        <translation>Zur Live-Ansicht</translation>
    </message>
    <message>
        <source>Park on the capture camera / live view (NumPad 3)</source>
        <translation>Zur Aufnahmekamera / Live-Ansicht springen (NumPad 3)</translation>
    </message>
    <message>
        <source>Delete Last Capture</source>
        <translation>Letzte Aufnahme löschen</translation>
    </message>
    <message>
        <source>Delete the most recent capture and park the camera after the new last frame by Expose as (7)</source>
        <translation>Neueste Aufnahme löschen und die Kamera um „Belichten als“ (7) hinter das neue letzte Bild setzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Schrittweise nach hinten</translation>
    </message>
    <message>
        <source>Send Backward (Ctrl + Shift + B)</source>
        <translation>Schrittweise nach hinten (Strg + Umschalt + B)</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Schrittweise nach vorne</translation>
    </message>
    <message>
        <source>Bring Forward (Ctrl + Shift + F)</source>
        <translation>Schrittweise nach vorne (Strg + Umschalt + F)</translation>
    </message>
    <message>
        <source>Send Back</source>
        <translation>In den Hintergrund</translation>
    </message>
    <message>
        <source>Move to Back (Shift + B)</source>
        <translation>In den Hintergrund (Umschalt + B)</translation>
    </message>
    <message>
        <source>Bring Front</source>
        <translation>In den Vordergrund</translation>
    </message>
    <message>
        <source>Bring to Front (Shift + F)</source>
        <translation>In den Vordergrund (Umschalt + F)</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Zentrieren</translation>
    </message>
    <message>
        <source>Center Figure (Shift + C)</source>
        <translation>Figur zentrieren (Umschalt + C)</translation>
    </message>
    <message>
        <source>Show Middle Dots</source>
        <translation>Mittelpunkte zeigen</translation>
    </message>
    <message>
        <source>Show Dot Handles</source>
        <translation>Punktgriffe zeigen</translation>
    </message>
    <message>
        <source>Show Dot Handles (click-and-hold for size options)</source>
        <translation>Punktgriffe zeigen (gedrückt halten für Größenoptionen)</translation>
    </message>
    <message>
        <source>Normal Dots</source>
        <translation>Normale Punkte</translation>
    </message>
    <message>
        <source>Half Size Dots</source>
        <translation>Halb so große Punkte</translation>
    </message>
    <message>
        <source>Tiny Dots</source>
        <translation>Winzige Punkte</translation>
    </message>
    <message>
        <source>Toggle Fill</source>
        <translation>Füllung umschalten</translation>
    </message>
    <message>
        <source>Toggle Static</source>
        <translation>Statisch umschalten</translation>
    </message>
    <message>
        <source>Toggle Anchor</source>
        <translation>Anker umschalten</translation>
    </message>
    <message>
        <source>Toggle Anchor (Alt+A)</source>
        <translation>Anker umschalten (Alt+A)</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Erweiterte Zeitleiste</translation>
    </message>
    <message>
        <source>Toggle Advanced Timeline (Alt+X)</source>
        <translation>Erweiterte Zeitleiste ein/aus (Alt+X)</translation>
    </message>
    <message>
        <source>Hide Panels</source>
        <translation>Bedienfelder ausblenden</translation>
    </message>
    <message>
        <source>Hide panels and timeline</source>
        <translation>Bedienfelder und Zeitleiste ausblenden</translation>
    </message>
    <message>
        <source>Show Actual Size</source>
        <translation>Originalgröße zeigen</translation>
    </message>
    <message>
        <source>Reset Scale</source>
        <translation>Skalierung zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Scale (0)</source>
        <translation>Skalierung zurücksetzen (0)</translation>
    </message>
    <message>
        <source>Scale Down</source>
        <translation>Kleiner skalieren</translation>
    </message>
    <message>
        <source>Scale Down (-)</source>
        <translation>Kleiner skalieren (-)</translation>
    </message>
    <message>
        <source>Scale Up</source>
        <translation>Größer skalieren</translation>
    </message>
    <message>
        <source>Scale Up (+)</source>
        <translation>Größer skalieren (+)</translation>
    </message>
    <message>
        <source>Raise Fill Opacity</source>
        <translation>Deckkraft der Füllung erhöhen</translation>
    </message>
    <message>
        <source>Lower the Fill Transparency</source>
        <translation>Transparenz der Füllung verringern</translation>
    </message>
    <message>
        <source>Lower Fill Opacity</source>
        <translation>Deckkraft der Füllung verringern</translation>
    </message>
    <message>
        <source>Raise the Fill Transparency</source>
        <translation>Transparenz der Füllung erhöhen</translation>
    </message>
    <message>
        <source>Raise Opacity</source>
        <translation>Deckkraft erhöhen</translation>
    </message>
    <message>
        <source>Lower the Transparency</source>
        <translation>Transparenz verringern</translation>
    </message>
    <message>
        <source>Lower Opacity</source>
        <translation>Deckkraft verringern</translation>
    </message>
    <message>
        <source>Raise the Transparency</source>
        <translation>Transparenz erhöhen</translation>
    </message>
    <message>
        <source>Set Gradient Color</source>
        <translation>Verlaufsfarbe festlegen</translation>
    </message>
    <message>
        <source>Set Color (Shift + E)</source>
        <translation>Farbe festlegen (Umschalt + E)</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>Farbe festlegen</translation>
    </message>
    <message>
        <source>Set Color (Alt + C)</source>
        <translation>Farbe festlegen (Alt + C)</translation>
    </message>
    <message>
        <source>Eraser Tool</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>Select Eraser Tool</source>
        <translation>Radiergummi wählen</translation>
    </message>
    <message>
        <source>Make Mouth Shapes</source>
        <translation>Mundformen erstellen</translation>
    </message>
    <message>
        <source>New Stick Figure</source>
        <translation>Neue Strichfigur</translation>
    </message>
    <message>
        <source>New Vrel (S)</source>
        <translation>Neue Vrel-Figur (S)</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch</source>
        <translation>Zweig duplizieren und spiegeln</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch (Ctrl + Shift + D)</source>
        <translation>Zweig duplizieren und spiegeln (Strg + Umschalt + D)</translation>
    </message>
    <message>
        <source>Mirror Branch</source>
        <translation>Zweig spiegeln</translation>
    </message>
    <message>
        <source>Mirror Branch (Alt + H)</source>
        <translation>Zweig spiegeln (Alt + H)</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Zweig duplizieren</translation>
    </message>
    <message>
        <source>Duplicate Branch (Shift + D)</source>
        <translation>Zweig duplizieren (Umschalt + D)</translation>
    </message>
    <message>
        <source>Duplicate Segment</source>
        <translation>Segment duplizieren</translation>
    </message>
    <message>
        <source>Duplicate Segment (Ctrl + D)</source>
        <translation>Segment duplizieren (Strg + D)</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Mund erstellen</translation>
    </message>
    <message>
        <source>Create a clip of Preston Blair mouth shapes on this segment</source>
        <translation>Clip mit Preston-Blair-Mundformen an diesem Segment erstellen</translation>
    </message>
    <message>
        <source>Add Smile, Open, Round and Closed frames bent from this clip&apos;s mouth</source>
        <translation>Bilder „Lächeln“, „Offen“, „Rund“ und „Geschlossen“ hinzufügen, gebogen aus dem Mund dieses Clips</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Augen erstellen</translation>
    </message>
    <message>
        <source>Create an eye clip on this segment, with a masked pupil and a Blink morph</source>
        <translation>Augen-Clip an diesem Segment erstellen, mit maskierter Pupille und einem Morph „Blink“</translation>
    </message>
    <message>
        <source>Link Segments</source>
        <translation>Segmente verknüpfen</translation>
    </message>
    <message>
        <source>Link selected segments so they move together (Ctrl/Cmd-drag to multi-select segments first)</source>
        <translation>Ausgewählte Segmente verknüpfen, damit sie sich gemeinsam bewegen (zuerst mit Strg/Cmd-Ziehen mehrere Segmente auswählen)</translation>
    </message>
    <message>
        <source>Unlink Segments</source>
        <translation>Segmentverknüpfung lösen</translation>
    </message>
    <message>
        <source>Unlink segments that move together (Esc also unlinks while a linked segment is active)</source>
        <translation>Verknüpfung gemeinsam bewegter Segmente lösen (Esc löst sie ebenfalls, solange ein verknüpftes Segment aktiv ist)</translation>
    </message>
    <message>
        <source>Flip Seg V</source>
        <translation>Seg. V spiegeln</translation>
    </message>
    <message>
        <source>Mirror Segment Vertically (Alt + M)</source>
        <translation>Segment vertikal spiegeln (Alt + M)</translation>
    </message>
    <message>
        <source>Mirror Segment</source>
        <translation>Segment spiegeln</translation>
    </message>
    <message>
        <source>Mirror Segment (Ctrl + H)</source>
        <translation>Segment spiegeln (Strg + H)</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>H spiegeln</translation>
    </message>
    <message>
        <source>Flip Horizontally (Shift + H)</source>
        <translation>Horizontal spiegeln (Umschalt + H)</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>V spiegeln</translation>
    </message>
    <message>
        <source>Flip Vertically (Shift + V)</source>
        <translation>Vertikal spiegeln (Umschalt + V)</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Figur zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Zuletzt verwendete Bildrate merken</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Blank Frame</source>
        <translation>Leeres Bild</translation>
    </message>
    <message>
        <source>Blank Frame (N)</source>
        <translation>Leeres Bild (N)</translation>
    </message>
    <message>
        <source>Fx</source>
        <translation>Fx</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Toggle Library (/)</source>
        <translation>Bibliothek ein/aus (/)</translation>
    </message>
    <message>
        <source>Toggle the Frame Picker panel</source>
        <translation>Bedienfeld „Bildauswahl“ ein-/ausblenden</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Morph-Bedienfeld</translation>
    </message>
    <message>
        <source>Toggle the Morph panel</source>
        <translation>Morph-Bedienfeld ein-/ausblenden</translation>
    </message>
    <message>
        <source>Toggle the Motion Paths planning panel</source>
        <translation>Planungsbedienfeld „Bewegungspfade“ ein-/ausblenden</translation>
    </message>
    <message>
        <source>Open Backups Folder</source>
        <translation>Sicherungsordner öffnen</translation>
    </message>
    <message>
        <source>Open Most Recent Backup</source>
        <translation>Neueste Sicherung öffnen</translation>
    </message>
    <message>
        <source>Split Audio</source>
        <translation>Audio teilen</translation>
    </message>
    <message>
        <source>Split the audio clip at the playhead into two clips</source>
        <translation>Audioclip am Abspielkopf in zwei Clips teilen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Paste After Frame</source>
        <translation>Nach Bild einfügen</translation>
    </message>
    <message>
        <source>Paste After Frame (Alt + Shift + V)</source>
        <translation>Nach Bild einfügen (Alt + Umschalt + V)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Paste Insert</source>
        <translation>Einfügen mit Verschieben</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Exit Fx Panel</source>
        <translation>Fx-Bedienfeld verlassen</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Duplicate Frame</source>
        <translation>Bild duplizieren</translation>
    </message>
    <message>
        <source>Duplicate Frame (D)</source>
        <translation>Bild duplizieren (D)</translation>
    </message>
    <message>
        <source>Done Editing Clip</source>
        <translation>Clip-Bearbeitung beenden</translation>
    </message>
    <message>
        <source>Done Editing Clip (Alt + D)</source>
        <translation>Clip-Bearbeitung beenden (Alt + D)</translation>
    </message>
    <message>
        <source>Cancel Editing</source>
        <translation>Bearbeitung abbrechen</translation>
    </message>
    <message>
        <source>Edit Clip</source>
        <translation>Clip bearbeiten</translation>
    </message>
    <message>
        <source>Edit Clip (Alt + G)</source>
        <translation>Clip bearbeiten (Alt + G)</translation>
    </message>
    <message>
        <source>Convert to Clip</source>
        <translation>In Clip umwandeln</translation>
    </message>
    <message>
        <source>Convert to Clip (Ctrl + G)</source>
        <translation>In Clip umwandeln (Strg + G)</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Neuer Clip</translation>
    </message>
    <message>
        <source>New Clip (Alt + N)</source>
        <translation>Neuer Clip (Alt + N)</translation>
    </message>
    <message>
        <source>Import Scene…</source>
        <translation>Szene importieren…</translation>
    </message>
    <message>
        <source>Copy the figures of another project</source>
        <translation>Figuren aus einem anderen Projekt kopieren</translation>
    </message>
    <message>
        <source>Add Figure Clips to Character</source>
        <translation>Figur-Clips zum Charakter hinzufügen</translation>
    </message>
    <message>
        <source>Add clips from the selected figure to the character stack</source>
        <translation>Clips der ausgewählten Figur zum Charakter-Stapel hinzufügen</translation>
    </message>
    <message>
        <source>Add Character to Frame</source>
        <translation>Charakter zum Bild hinzufügen</translation>
    </message>
    <message>
        <source>Place this character&apos;s visible clips on the Animation frame you were on</source>
        <translation>Sichtbare Clips dieses Charakters auf dem Animationsbild platzieren, auf dem Sie zuletzt waren</translation>
    </message>
    <message>
        <source>Split Clip</source>
        <translation>Clip teilen</translation>
    </message>
    <message>
        <source>Split Clip (Ctrl + Shift + G)</source>
        <translation>Clip teilen (Strg + Umschalt + G)</translation>
    </message>
    <message>
        <source>Make Unique</source>
        <translation>Eigenständig machen</translation>
    </message>
    <message>
        <source>Make this clip instance independent of other instances</source>
        <translation>Diese Clip-Instanz von anderen Instanzen unabhängig machen</translation>
    </message>
    <message>
        <source>Export Animation…</source>
        <translation>Animation exportieren…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Ripple Delete</source>
        <translation>Löschen und Lücke schließen</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>Add Frame</source>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Add Frame (A)</source>
        <translation>Bild hinzufügen (A)</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before creating a new scene?
</source>
        <translation>Sie haben ungespeicherte Änderungen.
Vor dem Erstellen einer neuen Szene speichern?
</translation>
    </message>
    <message>
        <source>Select All Frames</source>
        <translation>Alle Bilder auswählen</translation>
    </message>
    <message>
        <source>Select All Frames (Shift + A)</source>
        <translation>Alle Bilder auswählen (Umschalt + A)</translation>
    </message>
    <message>
        <source>Select Frames To End</source>
        <translation>Bilder bis zum Ende auswählen</translation>
    </message>
    <message>
        <source>Select Frames To Beginning</source>
        <translation>Bilder bis zum Anfang auswählen</translation>
    </message>
    <message>
        <source>Select Previous</source>
        <translation>Vorheriges auswählen</translation>
    </message>
    <message>
        <source>Select Next</source>
        <translation>Nächstes auswählen</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Previous Keyframe</source>
        <translation>Vorheriges Schlüsselbild</translation>
    </message>
    <message>
        <source>Previous Keyframe on Active Layer (Alt+,)</source>
        <translation>Vorheriges Schlüsselbild auf der aktiven Ebene (Alt+,)</translation>
    </message>
    <message>
        <source>Next Keyframe</source>
        <translation>Nächstes Schlüsselbild</translation>
    </message>
    <message>
        <source>Next Keyframe on Active Layer (Alt+.)</source>
        <translation>Nächstes Schlüsselbild auf der aktiven Ebene (Alt+.)</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Snap to Left</source>
        <translation>Nach links einrasten</translation>
    </message>
    <message>
        <source>Snap to Right</source>
        <translation>Nach rechts einrasten</translation>
    </message>
    <message>
        <source>Snap Up</source>
        <translation>Nach oben einrasten</translation>
    </message>
    <message>
        <source>Snap Down</source>
        <translation>Nach unten einrasten</translation>
    </message>
    <message>
        <source>Move Left 1 Pixel</source>
        <translation>1 Pixel nach links</translation>
    </message>
    <message>
        <source>Move Right 1 Pixel</source>
        <translation>1 Pixel nach rechts</translation>
    </message>
    <message>
        <source>Move Up 1 Pixel</source>
        <translation>1 Pixel nach oben</translation>
    </message>
    <message>
        <source>Move Down 1 Pixel</source>
        <translation>1 Pixel nach unten</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Nach links verschieben</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Nach rechts verschieben</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben verschieben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten verschieben</translation>
    </message>
    <message>
        <source>Small Move Left</source>
        <translation>Ein wenig nach links</translation>
    </message>
    <message>
        <source>Small Move Right</source>
        <translation>Ein wenig nach rechts</translation>
    </message>
    <message>
        <source>Small Move Up</source>
        <translation>Ein wenig nach oben</translation>
    </message>
    <message>
        <source>Small Move Down</source>
        <translation>Ein wenig nach unten</translation>
    </message>
    <message>
        <source>Big Move Left</source>
        <translation>Weit nach links</translation>
    </message>
    <message>
        <source>Big Move Right</source>
        <translation>Weit nach rechts</translation>
    </message>
    <message>
        <source>Big Move Up</source>
        <translation>Weit nach oben</translation>
    </message>
    <message>
        <source>Big Move Down</source>
        <translation>Weit nach unten</translation>
    </message>
    <message>
        <source>Toggle Marker</source>
        <translation>Markierung umschalten</translation>
    </message>
    <message>
        <source>Toggle Frame Marker</source>
        <translation>Bildmarkierung umschalten</translation>
    </message>
    <message>
        <source>Next Marker Color</source>
        <translation>Nächste Markierungsfarbe</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Green Marker</source>
        <translation>Grüne Markierung</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Blue Marker</source>
        <translation>Blaue Markierung</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Yellow Marker</source>
        <translation>Gelbe Markierung</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Cyan Marker</source>
        <translation>Cyan-Markierung</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta Marker</source>
        <translation>Magenta-Markierung</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Gray Marker</source>
        <translation>Graue Markierung</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Black Marker</source>
        <translation>Schwarze Markierung</translation>
    </message>
    <message>
        <source>Next Marker</source>
        <translation>Nächste Markierung</translation>
    </message>
    <message>
        <source>Next Marker (K)</source>
        <translation>Nächste Markierung (K)</translation>
    </message>
    <message>
        <source>Previous Marker</source>
        <translation>Vorherige Markierung</translation>
    </message>
    <message>
        <source>Previous Marker (J)</source>
        <translation>Vorherige Markierung (J)</translation>
    </message>
    <message>
        <source>Clear All Markers</source>
        <translation>Alle Markierungen entfernen</translation>
    </message>
    <message>
        <source>Clear All Markers (Alt+M)</source>
        <translation>Alle Markierungen entfernen (Alt+M)</translation>
    </message>
    <message>
        <source>   ?   </source>
        <translation>   ?   </translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About Vellumkin</source>
        <translation>Über Vellumkin</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>Toggle Sound</source>
        <translation>Ton ein/aus</translation>
    </message>
    <message>
        <source>Toggle Sound (M)</source>
        <translation>Ton ein/aus (M)</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom In (=)</source>
        <translation>Vergrößern (=)</translation>
    </message>
    <message>
        <source>Decrease Brush Size</source>
        <translation>Pinselgröße verringern</translation>
    </message>
    <message>
        <source>Decrease Brush Size ([)</source>
        <translation>Pinselgröße verringern ([)</translation>
    </message>
    <message>
        <source>Increase Brush Size</source>
        <translation>Pinselgröße erhöhen</translation>
    </message>
    <message>
        <source>Increase Brush Size (])</source>
        <translation>Pinselgröße erhöhen (])</translation>
    </message>
    <message>
        <source>Rotate View Left</source>
        <translation>Ansicht nach links drehen</translation>
    </message>
    <message>
        <source>Rotate View Left (Shift+[)</source>
        <translation>Ansicht nach links drehen (Umschalt+[)</translation>
    </message>
    <message>
        <source>Rotate View Right</source>
        <translation>Ansicht nach rechts drehen</translation>
    </message>
    <message>
        <source>Rotate View Right (Shift+])</source>
        <translation>Ansicht nach rechts drehen (Umschalt+])</translation>
    </message>
    <message>
        <source>Reset View Rotation</source>
        <translation>Ansichtsdrehung zurücksetzen</translation>
    </message>
    <message>
        <source>Reset View Rotation (Shift+R)</source>
        <translation>Ansichtsdrehung zurücksetzen (Umschalt+R)</translation>
    </message>
    <message>
        <source>Reset Viewer Position</source>
        <translation>Ansichtsposition zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Viewer Position (R)</source>
        <translation>Ansichtsposition zurücksetzen (R)</translation>
    </message>
    <message>
        <source>Preview Frame</source>
        <translation>Bildvorschau</translation>
    </message>
    <message>
        <source>Preview Frame (X)</source>
        <translation>Bildvorschau (X)</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Hintergrund aus Bild erstellen</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Aktuelles Bild exportieren</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence…</source>
        <translation>Stop-Motion-Bildsequenz exportieren…</translation>
    </message>
    <message>
        <source>Export the highest-quality stop-motion captures as a numbered image sequence (held frames are duplicated). Webcam uses Images/; Canon uses FullRes/ JPG and RAW.</source>
        <translation>Die Stop-Motion-Aufnahmen in höchster Qualität als nummerierte Bildsequenz exportieren (gehaltene Bilder werden dupliziert). Webcam verwendet Images/; Canon verwendet FullRes/ JPG und RAW.</translation>
    </message>
    <message>
        <source>Switch to Layer 1</source>
        <translation>Zu Ebene 1 wechseln</translation>
    </message>
    <message>
        <source>Switch to Layer 2</source>
        <translation>Zu Ebene 2 wechseln</translation>
    </message>
    <message>
        <source>Switch to Layer 3</source>
        <translation>Zu Ebene 3 wechseln</translation>
    </message>
    <message>
        <source>Dim Other Layers</source>
        <translation>Andere Ebenen abblenden</translation>
    </message>
    <message>
        <source>Dim Other Layers (F4)</source>
        <translation>Andere Ebenen abblenden (F4)</translation>
    </message>
    <message>
        <source>Dim Fills</source>
        <translation>Füllungen abblenden</translation>
    </message>
    <message>
        <source>Copy Layer Contents</source>
        <translation>Ebeneninhalt kopieren</translation>
    </message>
    <message>
        <source>Move Selection to Layer 1</source>
        <translation>Auswahl auf Ebene 1 verschieben</translation>
    </message>
    <message>
        <source>Move Selection to Layer 2</source>
        <translation>Auswahl auf Ebene 2 verschieben</translation>
    </message>
    <message>
        <source>Move Selection to Layer 3</source>
        <translation>Auswahl auf Ebene 3 verschieben</translation>
    </message>
    <message>
        <source>Split Segment</source>
        <translation>Segment teilen</translation>
    </message>
    <message>
        <source>Split Segment Type</source>
        <translation>Segmenttyp teilen</translation>
    </message>
    <message>
        <source>Make Rubber Limb…</source>
        <translation>Gummiglied erstellen…</translation>
    </message>
    <message>
        <source>Split the selected segment into a rubber hose chain</source>
        <translation>Ausgewähltes Segment in eine Gummischlauch-Kette teilen</translation>
    </message>
    <message>
        <source>Replace with Clip</source>
        <translation>Durch Clip ersetzen</translation>
    </message>
    <message>
        <source>Replace selected segment with a new clip</source>
        <translation>Ausgewähltes Segment durch einen neuen Clip ersetzen</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Import Images</source>
        <translation>Bilder importieren</translation>
    </message>
    <message>
        <source>Import Image Sequence…</source>
        <translation>Bildsequenz importieren…</translation>
    </message>
    <message>
        <source>Import an image sequence as timeline frames</source>
        <translation>Bildsequenz als Zeitleistenbilder importieren</translation>
    </message>
    <message>
        <source>Clear Images from Segment</source>
        <translation>Bilder vom Segment entfernen</translation>
    </message>
    <message>
        <source>Toggle Image Background</source>
        <translation>Bildhintergrund ein/aus</translation>
    </message>
    <message>
        <source>Scale Image to Background</source>
        <translation>Bild an Hintergrund anpassen</translation>
    </message>
    <message>
        <source>Rotate Image Counter-Clockwise</source>
        <translation>Bild gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Rotate Image Clockwise</source>
        <translation>Bild im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Next Image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Next Image (2)</source>
        <translation>Nächstes Bild (2)</translation>
    </message>
    <message>
        <source>Previous Image</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Previous Image (1)</source>
        <translation>Vorheriges Bild (1)</translation>
    </message>
    <message>
        <source>Previous Onion Skin</source>
        <translation>Zwiebelhaut zurück</translation>
    </message>
    <message>
        <source>Previous onion skin (hold for count)</source>
        <translation>Zwiebelhaut zurück (halten für Anzahl)</translation>
    </message>
    <message>
        <source>Next Onion Skin</source>
        <translation>Zwiebelhaut vor</translation>
    </message>
    <message>
        <source>Next onion skin (hold for count)</source>
        <translation>Zwiebelhaut vor (halten für Anzahl)</translation>
    </message>
    <message>
        <source>Rule of Thirds</source>
        <translation>Drittelregel</translation>
    </message>
    <message>
        <source>Show the Rule of Thirds</source>
        <translation>Drittelregel anzeigen</translation>
    </message>
    <message>
        <source>Darken Overflow</source>
        <translation>Überstand abdunkeln</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Runde Kappe</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Quadratische Kappe</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Flache Kappe</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder…</source>
        <translation>Stop-Motion aus Bilderordner neu aufbauen…</translation>
    </message>
    <message>
        <source>Build a Stop Motion timeline from stills in a folder. Choose Images, LiveView, or the *_StopMotion folder; sibling folders are left in place.</source>
        <translation>Eine Stop-Motion-Zeitleiste aus Standbildern eines Ordners aufbauen. Wählen Sie Images, LiveView oder den Ordner *_StopMotion; Nachbarordner bleiben unverändert.</translation>
    </message>
    <message>
        <source>Import Video…</source>
        <translation>Video importieren…</translation>
    </message>
    <message>
        <source>Extract a video to timeline frames at the current FPS and import audio</source>
        <translation>Video mit der aktuellen FPS in Zeitleistenbilder zerlegen und Audio importieren</translation>
    </message>
    <message>
        <source>Load Reference…</source>
        <translation>Referenz laden…</translation>
    </message>
    <message>
        <source>Open an image, image sequence, or video (extracted at scene FPS) in a reference window</source>
        <translation>Bild, Bildsequenz oder Video (mit der FPS der Szene zerlegt) in einem Referenzfenster öffnen</translation>
    </message>
    <message>
        <source>Apply Lip Sync…</source>
        <translation>Lippensynchronisation anwenden…</translation>
    </message>
    <message>
        <source>Analyze a scene sound with Rhubarb and map mouth shapes onto the selected segment</source>
        <translation>Szenenton mit Rhubarb analysieren und Mundformen auf das ausgewählte Segment übertragen</translation>
    </message>
    <message>
        <source>Motion Capture</source>
        <translation>Bewegungserfassung</translation>
    </message>
    <message>
        <source>Map the webcam onto the selected figure</source>
        <translation>Webcam auf die ausgewählte Figur übertragen</translation>
    </message>
    <message>
        <source>Capture Action</source>
        <translation>Aktion aufnehmen</translation>
    </message>
    <message>
        <source>Record a pose from the camera into the action library.</source>
        <translation>Eine Pose von der Kamera in die Aktionsbibliothek aufnehmen.</translation>
    </message>
    <message>
        <source>Save Action from Frames</source>
        <translation>Aktion aus Bildern speichern</translation>
    </message>
    <message>
        <source>Save the selected frames of the mapped figure as a library action.</source>
        <translation>Die ausgewählten Bilder der zugeordneten Figur als Bibliotheksaktion speichern.</translation>
    </message>
    <message>
        <source>High Quality Preview</source>
        <translation>Hochwertige Vorschau</translation>
    </message>
    <message>
        <source>Full-quality interactive canvas (smoother edges, sharper on high-density displays, accurate transparency). Turn off for better performance on weaker machines. Export always stays full quality.</source>
        <translation>Interaktive Arbeitsfläche in voller Qualität (glattere Kanten, schärfer auf Bildschirmen mit hoher Pixeldichte, genaue Transparenz). Auf schwächeren Rechnern für bessere Leistung ausschalten. Der Export erfolgt immer in voller Qualität.</translation>
    </message>
    <message>
        <source>Onion Skin</source>
        <translation>Zwiebelhaut</translation>
    </message>
    <message>
        <source>Toggle onion skin</source>
        <translation>Zwiebelhaut ein/aus</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Bibliotheksdatei importieren</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Open application settings</source>
        <translation>Programmeinstellungen öffnen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Move Tool</source>
        <translation>Bewegen-Werkzeug</translation>
    </message>
    <message>
        <source>IK</source>
        <translation>IK</translation>
    </message>
    <message>
        <source>IK Tool</source>
        <translation>IK-Werkzeug</translation>
    </message>
    <message>
        <source>Handles</source>
        <translation>Griffe</translation>
    </message>
    <message>
        <source>Clip Handles</source>
        <translation>Clip-Griffe</translation>
    </message>
    <message>
        <source>Bone</source>
        <translation>Knochen</translation>
    </message>
    <message>
        <source>Edit the bones of an image or clip</source>
        <translation>Knochen eines Bildes oder Clips bearbeiten</translation>
    </message>
    <message>
        <source>Tween</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Tween Tool</source>
        <translation>Zwischenbild-Werkzeug</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit Tool</source>
        <translation>Bearbeiten-Werkzeug</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Line Tool</source>
        <translation>Linienwerkzeug</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Circle Tool</source>
        <translation>Kreiswerkzeug</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Shape tool (hold for variants)</source>
        <translation>Formwerkzeug (halten für Varianten)</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Draw Tool</source>
        <translation>Zeichenwerkzeug</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Zeichenstift</translation>
    </message>
    <message>
        <source>Pen Tool. Alt-click places a straight segment.</source>
        <translation>Zeichenstift-Werkzeug. Alt-Klick setzt ein gerades Segment.</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Bleistift</translation>
    </message>
    <message>
        <source>Pencil Tool</source>
        <translation>Bleistift-Werkzeug</translation>
    </message>
    <message>
        <source>Blob</source>
        <translation>Tropfen</translation>
    </message>
    <message>
        <source>Blob Brush</source>
        <translation>Tropfenpinsel</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Radiergummi</translation>
    </message>
    <message>
        <source>Sculpt</source>
        <translation>Modellieren</translation>
    </message>
    <message>
        <source>Sculpt Tool</source>
        <translation>Modellierwerkzeug</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Width Tool</source>
        <translation>Breitenwerkzeug</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Farbeimer</translation>
    </message>
    <message>
        <source>Fill Bucket</source>
        <translation>Farbeimer</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Füllen</translation>
    </message>
    <message>
        <source>Polyfill</source>
        <translation>Polygonfüllung</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Text Tool</source>
        <translation>Textwerkzeug</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Pan View. Hold to pan temporarily</source>
        <translation>Ansicht verschieben. Halten zum vorübergehenden Verschieben</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Raute</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Camera Preview</source>
        <translation>Kameravorschau</translation>
    </message>
    <message>
        <source>Show Camera Preview (F9)</source>
        <translation>Kameravorschau zeigen (F9)</translation>
    </message>
    <message>
        <source>FX Preview</source>
        <translation>FX-Vorschau</translation>
    </message>
    <message>
        <source>Show FX Preview (includes wobble/boil)</source>
        <translation>FX-Vorschau zeigen (mit Wackeln/Flirren)</translation>
    </message>
    <message>
        <source>Create Frames from Tween</source>
        <translation>Bilder aus Interpolation erstellen</translation>
    </message>
    <message>
        <source>Add Tweened Frame</source>
        <translation>Zwischenbild hinzufügen</translation>
    </message>
    <message>
        <source>Add tweened frame (Alt+T)</source>
        <translation>Zwischenbild hinzufügen (Alt+T)</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Benutzerdefiniertes Zwischenbild hinzufügen</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame after Current Frame</source>
        <translation>Benutzerdefiniertes Zwischenbild nach dem aktuellen Bild hinzufügen</translation>
    </message>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Zwischenbilder einfügen</translation>
    </message>
    <message>
        <source>Insert Multiple Tweened Frames after Current Frame</source>
        <translation>Mehrere Zwischenbilder nach dem aktuellen Bild einfügen</translation>
    </message>
    <message>
        <source>Generate Physics Frames</source>
        <translation>Physikbilder erzeugen</translation>
    </message>
    <message>
        <source>Generate simulated frames after Current Frame</source>
        <translation>Simulierte Bilder nach dem aktuellen Bild erzeugen</translation>
    </message>
    <message>
        <source>Start/Stop Live Physics</source>
        <translation>Live-Physik starten/stoppen</translation>
    </message>
    <message>
        <source>Toggle live physics simulation</source>
        <translation>Live-Physiksimulation ein/aus</translation>
    </message>
    <message>
        <source>Live Dynamics Preview</source>
        <translation>Live-Dynamikvorschau</translation>
    </message>
    <message>
        <source>Toggle live dynamics preview</source>
        <translation>Live-Dynamikvorschau ein/aus</translation>
    </message>
    <message>
        <source>Bake Live Physics</source>
        <translation>Live-Physik backen</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Live-Physik oder Vorschau-Einfügung backen</translation>
    </message>
    <message>
        <source>Toggle Physics Start Marker</source>
        <translation>Physik-Startmarkierung umschalten</translation>
    </message>
    <message>
        <source>Toggle physics start marker</source>
        <translation>Physik-Startmarkierung umschalten</translation>
    </message>
    <message>
        <source>Toggle Physics End Marker</source>
        <translation>Physik-Endmarkierung umschalten</translation>
    </message>
    <message>
        <source>Toggle physics end marker</source>
        <translation>Physik-Endmarkierung umschalten</translation>
    </message>
    <message>
        <source>Hold Camera Tween</source>
        <translation>Kamera-Interpolation: Halten</translation>
    </message>
    <message>
        <source>Linear Camera Tween</source>
        <translation>Kamera-Interpolation: Linear</translation>
    </message>
    <message>
        <source>Ease In Camera</source>
        <translation>Kamera: Ease-In</translation>
    </message>
    <message>
        <source>Ease Out Camera</source>
        <translation>Kamera: Ease-Out</translation>
    </message>
    <message>
        <source>Ease Camera In and Out</source>
        <translation>Kamera: Ease-In und Ease-Out</translation>
    </message>
    <message>
        <source>Set Camera</source>
        <translation>Kamera festlegen</translation>
    </message>
    <message>
        <source>Set Camera for Frame</source>
        <translation>Kamera für Bild festlegen</translation>
    </message>
    <message>
        <source>Clear Camera</source>
        <translation>Kamera entfernen</translation>
    </message>
    <message>
        <source>Clear Camera for Frame</source>
        <translation>Kamera für Bild entfernen</translation>
    </message>
    <message>
        <source>Scene Resolution</source>
        <translation>Szenenauflösung</translation>
    </message>
    <message>
        <source>Change Scene Resolution</source>
        <translation>Szenenauflösung ändern</translation>
    </message>
    <message>
        <source>Change Curve Type</source>
        <translation>Kurventyp ändern</translation>
    </message>
    <message>
        <source>Change Segment Type</source>
        <translation>Segmenttyp ändern</translation>
    </message>
    <message>
        <source>Copy to All Frames</source>
        <translation>In alle Bilder kopieren</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Position in Bildbereich kopieren</translation>
    </message>
    <message>
        <source>Replace Figure in Frame Range</source>
        <translation>Figur in Bildbereich ersetzen</translation>
    </message>
    <message>
        <source>Convert Selection to Image</source>
        <translation>Auswahl in Bild umwandeln</translation>
    </message>
    <message>
        <source>Copy To Frame Range</source>
        <translation>In Bildbereich kopieren</translation>
    </message>
    <message>
        <source>Delete From Frame Range</source>
        <translation>Aus Bildbereich löschen</translation>
    </message>
    <message>
        <source>Create Clip from Selected Frames</source>
        <translation>Clip aus ausgewählten Bildern erstellen</translation>
    </message>
    <message>
        <source>Save All Frames as a Clip</source>
        <translation>Alle Bilder als Clip speichern</translation>
    </message>
    <message>
        <source>Tween Position From Frame</source>
        <translation>Position ab Bild interpolieren</translation>
    </message>
    <message>
        <source>Tween From Frame</source>
        <translation>Ab Bild interpolieren</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Zyklus erstellen</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Leere Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Move Frames Left</source>
        <translation>Bilder nach links verschieben</translation>
    </message>
    <message>
        <source>Move frames left (Ctrl+Left)</source>
        <translation>Bilder nach links verschieben (Strg+Links)</translation>
    </message>
    <message>
        <source>Move Frames Right</source>
        <translation>Bilder nach rechts verschieben</translation>
    </message>
    <message>
        <source>Move frames right (Ctrl+Right)</source>
        <translation>Bilder nach rechts verschieben (Strg+Rechts)</translation>
    </message>
    <message>
        <source>Ripple Retime Left</source>
        <translation>Timing nach links verschieben (mit Nachrücken)</translation>
    </message>
    <message>
        <source>Ripple retime left (Ctrl+Alt+Left)</source>
        <translation>Timing nach links verschieben, mit Nachrücken (Strg+Alt+Links)</translation>
    </message>
    <message>
        <source>Ripple Retime Right</source>
        <translation>Timing nach rechts verschieben (mit Nachrücken)</translation>
    </message>
    <message>
        <source>Ripple retime right (Ctrl+Alt+Right)</source>
        <translation>Timing nach rechts verschieben, mit Nachrücken (Strg+Alt+Rechts)</translation>
    </message>
    <message>
        <source>Apply Rig to Selected Frames</source>
        <translation>Rig auf ausgewählte Bilder anwenden</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to the selected frames</source>
        <translation>Die Knochen dieses Bildes für das ausgewählte Bild bzw. den ausgewählten Clip in die ausgewählten Bilder kopieren</translation>
    </message>
    <message>
        <source>Apply Rig to All Frames</source>
        <translation>Rig auf alle Bilder anwenden</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every frame on the layer</source>
        <translation>Die Knochen dieses Bildes für das ausgewählte Bild bzw. den ausgewählten Clip in jedes Bild der Ebene kopieren</translation>
    </message>
    <message>
        <source>Apply Rig to Following Frames</source>
        <translation>Rig auf folgende Bilder anwenden</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every later frame on the layer</source>
        <translation>Die Knochen dieses Bildes für das ausgewählte Bild bzw. den ausgewählten Clip in jedes spätere Bild der Ebene kopieren</translation>
    </message>
    <message>
        <source>Live physics debug overlay (viewer)</source>
        <translation>Debug-Overlay für Live-Physik (Ansicht)</translation>
    </message>
    <message>
        <source>Live physics debug overlay</source>
        <translation>Debug-Overlay für Live-Physik</translation>
    </message>
    <message>
        <source>Vellumkin main window</source>
        <translation>Vellumkin-Hauptfenster</translation>
    </message>
    <message>
        <source>Main application window for animation editing.</source>
        <translation>Hauptfenster des Programms zum Bearbeiten von Animationen.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Obere Werkzeugleiste</translation>
    </message>
    <message>
        <source>Tools toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Playback controls</source>
        <translation>Wiedergabesteuerung</translation>
    </message>
    <message>
        <source>Timeline panel</source>
        <translation>Zeitleisten-Bedienfeld</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Eigenschaften-Bedienfeld</translation>
    </message>
    <message>
        <source>Library panel</source>
        <translation>Bibliotheks-Bedienfeld</translation>
    </message>
    <message>
        <source>The classic timeline does not support multiple layers.
Remove all layers except one before switching.</source>
        <translation>Die klassische Zeitleiste unterstützt keine mehreren Ebenen.
Entfernen Sie vor dem Wechsel alle Ebenen bis auf eine.</translation>
    </message>
    <message>
        <source>This scene has clip changes placed between keyframes (shown as diamonds on the advanced timeline).

The classic timeline can&apos;t display those. Remove them, or turn them into full keyframes, before switching.</source>
        <translation>Diese Szene enthält Clip-Änderungen zwischen Schlüsselbildern (als Rauten in der erweiterten Zeitleiste dargestellt).

Die klassische Zeitleiste kann diese nicht darstellen. Entfernen Sie sie oder wandeln Sie sie vor dem Wechsel in vollständige Schlüsselbilder um.</translation>
    </message>
    <message>
        <source>One or more camera, sound, background, FX, or wind properties are set on frames that don&apos;t align with a keyframe.

Move or remove those properties before switching to the classic timeline.</source>
        <translation>Eigenschaften für Kamera, Ton, Hintergrund, FX oder Wind sind auf Bildern gesetzt, die nicht auf einem Schlüsselbild liegen.

Verschieben oder entfernen Sie diese Eigenschaften, bevor Sie zur klassischen Zeitleiste wechseln.</translation>
    </message>
    <message>
        <source>Cannot switch to Classic Timeline</source>
        <translation>Wechsel zur klassischen Zeitleiste nicht möglich</translation>
    </message>
    <message>
        <source>Stop Motion Needs a Saved Project</source>
        <translation>Stop-Motion benötigt ein gespeichertes Projekt</translation>
    </message>
    <message>
        <source>Stop Motion stores capture photos next to your project file (in a &lt;project&gt;_StopMotion folder).</source>
        <translation>Stop-Motion speichert aufgenommene Fotos neben Ihrer Projektdatei (in einem Ordner &lt;Projekt&gt;_StopMotion).</translation>
    </message>
    <message>
        <source>Because this scene was not saved, you will stay in Animation.</source>
        <translation>Da diese Szene nicht gespeichert wurde, bleiben Sie in Animation.</translation>
    </message>
    <message>
        <source>Save the project, then switch to Stop Motion again.</source>
        <translation>Speichern Sie das Projekt und wechseln Sie dann erneut zu Stop-Motion.</translation>
    </message>
    <message>
        <source>Undo (Ctrl + Z)</source>
        <translation>Rückgängig (Strg + Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl + Shift + Z)</source>
        <translation>Wiederholen (Strg + Umschalt + Z)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Vellumkin - %1*</source>
        <translation>Vellumkin - %1*</translation>
    </message>
    <message>
        <source>Vellumkin - %1</source>
        <translation>Vellumkin - %1</translation>
    </message>
    <message>
        <source>Application menu bar</source>
        <translation>Menüleiste des Programms</translation>
    </message>
    <message>
        <source>Layer 1; hold for visibility</source>
        <translation>Ebene 1; halten für Sichtbarkeit</translation>
    </message>
    <message>
        <source>Layer 2; hold for visibility</source>
        <translation>Ebene 2; halten für Sichtbarkeit</translation>
    </message>
    <message>
        <source>Layer 3; hold for visibility</source>
        <translation>Ebene 3; halten für Sichtbarkeit</translation>
    </message>
</context>
<context>
    <name>MediaExport</name>
    <message>
        <source>The source audio file does not exist.</source>
        <translation>Die Quell-Audiodatei existiert nicht.</translation>
    </message>
    <message>
        <source>Unable to open the source audio file.</source>
        <translation>Die Quell-Audiodatei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unable to read the source audio format.</source>
        <translation>Das Format der Quell-Audiodatei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Unable to configure the WAV file format.</source>
        <translation>Das WAV-Dateiformat kann nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>Unable to create the WAV file.</source>
        <translation>Die WAV-Datei kann nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Unable to decode the source audio file.</source>
        <translation>Die Quell-Audiodatei kann nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>Unable to write PCM data to the WAV file.</source>
        <translation>PCM-Daten können nicht in die WAV-Datei geschrieben werden.</translation>
    </message>
    <message>
        <source>The WAV file was not created.</source>
        <translation>Die WAV-Datei wurde nicht erstellt.</translation>
    </message>
    <message>
        <source>No microphone is available to Vellumkin. Connect one and check that it is enabled and not muted in the system&apos;s sound settings.</source>
        <translation>Für Vellumkin ist kein Mikrofon verfügbar. Schließen Sie eines an und prüfen Sie, ob es in den Toneinstellungen des Systems aktiviert und nicht stummgeschaltet ist.</translation>
    </message>
    <message>
        <source>Unable to convert a frame for GIF export.</source>
        <translation>Ein Bild konnte für den GIF-Export nicht umgewandelt werden.</translation>
    </message>
    <message>
        <source>The GIF exporter failed to finalize the file.</source>
        <translation>Der GIF-Export konnte die Datei nicht abschließen.</translation>
    </message>
    <message>
        <source>Unable to create the GIF exporter.</source>
        <translation>Der GIF-Export kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>Es gibt keine Bilder zum Exportieren.</translation>
    </message>
    <message>
        <source>The GIF file does not exist.</source>
        <translation>Die GIF-Datei existiert nicht.</translation>
    </message>
    <message>
        <source>Unable to open the GIF file.</source>
        <translation>Die GIF-Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Unable to encode GIF frame %1 as PNG.</source>
        <translation>GIF-Bild %1 kann nicht als PNG kodiert werden.</translation>
    </message>
    <message>
        <source>Unable to write PNG frame %1.</source>
        <translation>PNG-Bild %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The GIF does not contain any frames.</source>
        <translation>Das GIF enthält keine Bilder.</translation>
    </message>
    <message>
        <source>Unable to decode GIF frame %1.</source>
        <translation>GIF-Bild %1 kann nicht dekodiert werden.</translation>
    </message>
    <message>
        <source>Unable to load frame image: %1</source>
        <translation>Bild kann nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>The GIF exporter is not started.</source>
        <translation>Der GIF-Export ist nicht gestartet.</translation>
    </message>
    <message>
        <source>Invalid video size.</source>
        <translation>Ungültige Videogröße.</translation>
    </message>
    <message>
        <source>Unable to start video export.</source>
        <translation>Der Videoexport kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The video exporter is not started.</source>
        <translation>Der Videoexport ist nicht gestartet.</translation>
    </message>
    <message>
        <source>Unable to encode an empty video frame.</source>
        <translation>Ein leeres Videobild kann nicht kodiert werden.</translation>
    </message>
    <message>
        <source>Unable to append video frame.</source>
        <translation>Das Videobild kann nicht angehängt werden.</translation>
    </message>
    <message>
        <source>Unknown export failure.</source>
        <translation>Unbekannter Exportfehler.</translation>
    </message>
    <message>
        <source>Unable to move exported video into place.</source>
        <translation>Das exportierte Video kann nicht an seinen Platz verschoben werden.</translation>
    </message>
    <message>
        <source>Unable to combine the video and soundtrack.</source>
        <translation>Video und Tonspur können nicht zusammengeführt werden.</translation>
    </message>
    <message>
        <source>The source audio file&apos;s sample rate is outside 1,000 to 384,000 Hz.</source>
        <translation>Die Abtastrate der Quell-Audiodatei liegt außerhalb von 1.000 bis 384.000 Hz.</translation>
    </message>
    <message>
        <source>The source audio file holds no sound.</source>
        <translation>Die Quell-Audiodatei enthält keinen Ton.</translation>
    </message>
    <message>
        <source>Unable to move the exported GIF into place.</source>
        <translation>Das exportierte GIF konnte nicht an seinen Zielort verschoben werden.</translation>
    </message>
    <message>
        <source>Unable to read the soundtrack.</source>
        <translation>Die Tonspur konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The GIF is too large to read: %1 frames of %2 x %3.</source>
        <translation>Das GIF ist zu groß zum Lesen: %1 Bilder von %2 x %3.</translation>
    </message>
</context>
<context>
    <name>MorphStopBar</name>
    <message>
        <source>Delete shape</source>
        <translation>Form löschen</translation>
    </message>
    <message>
        <source>Drag to move this shape</source>
        <translation>Ziehen, um diese Form zu verschieben</translation>
    </message>
    <message>
        <source>The drawing itself</source>
        <translation>Die Zeichnung selbst</translation>
    </message>
    <message>
        <source>Drag to blend — hold Alt for no snapping</source>
        <translation>Ziehen zum Überblenden – Alt halten, um nicht einzurasten</translation>
    </message>
    <message>
        <source>Drag to blend</source>
        <translation>Ziehen zum Überblenden</translation>
    </message>
</context>
<context>
    <name>MorphsPanel</name>
    <message>
        <source>Morphs</source>
        <translation>Morphs</translation>
    </message>
    <message>
        <source>Add Morph</source>
        <translation>Morph hinzufügen</translation>
    </message>
    <message>
        <source>Create a new morph on this drawing</source>
        <translation>Einen neuen Morph auf dieser Zeichnung erstellen</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Bedienfeldoptionen</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Bedienfeld lösen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Zero the other morphs so you&apos;re shaping this one on its own</source>
        <translation>Die anderen Morphs auf null setzen, um diesen für sich allein zu formen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Return every slider to zero</source>
        <translation>Alle Regler auf null zurücksetzen</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Dieses Bedienfeld lösen</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Dieses Bedienfeld andocken</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>The drawing showing right now doesn&apos;t define &quot;%1&quot;, so this value is remembered but has no effect until a drawing that does comes up.</source>
        <translation>Die gerade gezeigte Zeichnung definiert „%1“ nicht; dieser Wert wird daher gemerkt, wirkt aber erst, wenn eine Zeichnung erscheint, die ihn definiert.</translation>
    </message>
    <message>
        <source>Double-click to rename. This updates every drawing in the clip and the values already animated on it.</source>
        <translation>Doppelklicken zum Umbenennen. Das aktualisiert jede Zeichnung im Clip und die darauf bereits animierten Werte.</translation>
    </message>
    <message>
        <source>Drive a morph on the selected clip</source>
        <translation>Einen Morph am ausgewählten Clip steuern</translation>
    </message>
    <message>
        <source>Drive Selected Clip</source>
        <translation>Ausgewählten Clip steuern</translation>
    </message>
    <message>
        <source>Copy to Another Drawing…</source>
        <translation>In andere Zeichnung kopieren…</translation>
    </message>
    <message>
        <source>Delete this morph from the drawing</source>
        <translation>Diesen Morph aus der Zeichnung löschen</translation>
    </message>
    <message>
        <source>Delete Morph</source>
        <translation>Morph löschen</translation>
    </message>
    <message>
        <source>This clip</source>
        <translation>Dieser Clip</translation>
    </message>
    <message>
        <source>Selected clip</source>
        <translation>Ausgewählter Clip</translation>
    </message>
    <message>
        <source>Editing the drawing</source>
        <translation>Zeichnung wird bearbeitet</translation>
    </message>
    <message>
        <source>Showing a blend</source>
        <translation>Überblendung wird gezeigt</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>%1 wird bearbeitet</translation>
    </message>
    <message numerus="yes">
        <source>Editing %1 · %n other showing</source>
        <translation>
            <numerusform>%1 wird bearbeitet · %n weiterer sichtbar</numerusform>
            <numerusform>%1 wird bearbeitet · %n weitere sichtbar</numerusform>
        </translation>
    </message>
    <message>
        <source>No morphs on this drawing yet.</source>
        <translation>Noch keine Morphs auf dieser Zeichnung.</translation>
    </message>
    <message>
        <source>Select a clip to see its morphs.</source>
        <translation>Wählen Sie einen Clip aus, um seine Morphs zu sehen.</translation>
    </message>
    <message>
        <source>This clip has no morphs yet.

Edit the clip to add them.</source>
        <translation>Dieser Clip hat noch keine Morphs.

Bearbeiten Sie den Clip, um welche hinzuzufügen.</translation>
    </message>
    <message>
        <source>Eyes Closed</source>
        <translation>Augen geschlossen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>0 to 1 (one direction)</source>
        <translation>0 bis 1 (eine Richtung)</translation>
    </message>
    <message>
        <source>-1 to 1 (two directions)</source>
        <translation>-1 bis 1 (zwei Richtungen)</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>This drawing already has a morph called &quot;%1&quot;.</source>
        <translation>Diese Zeichnung hat bereits einen Morph namens „%1“.</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from this drawing? Its shapes are lost. Other drawings in the clip keep their own copy.</source>
        <translation>„%1“ aus dieser Zeichnung löschen? Seine Formen gehen verloren. Andere Zeichnungen im Clip behalten ihre eigene Kopie.</translation>
    </message>
    <message>
        <source>Rename Morph</source>
        <translation>Morph umbenennen</translation>
    </message>
    <message>
        <source>Couldn&apos;t rename to &quot;%1&quot; — a morph by that name already exists on one of this clip&apos;s drawings.</source>
        <translation>Umbenennen in „%1“ nicht möglich – auf einer der Zeichnungen dieses Clips gibt es bereits einen Morph mit diesem Namen.</translation>
    </message>
    <message>
        <source>Don&apos;t drive</source>
        <translation>Nicht steuern</translation>
    </message>
    <message>
        <source>Drawing %1</source>
        <translation>Zeichnung %1</translation>
    </message>
    <message>
        <source>Copy Morph</source>
        <translation>Morph kopieren</translation>
    </message>
    <message>
        <source>Copy &quot;%1&quot; to which drawing? Its shapes are re-derived against that drawing&apos;s artwork, matching strokes that exist in both.</source>
        <translation>„%1“ in welche Zeichnung kopieren? Seine Formen werden anhand der Grafik dieser Zeichnung neu abgeleitet, wobei Striche abgeglichen werden, die in beiden vorkommen.</translation>
    </message>
    <message>
        <source>Move the playhead onto a drawing of the clip to add a morph there</source>
        <translation>Den Abspielkopf auf eine Zeichnung des Clips setzen, um dort einen Morph hinzuzufügen</translation>
    </message>
    <message>
        <source>There is no drawing at the playhead to add &quot;%1&quot; to. Move the playhead onto a drawing of the clip.</source>
        <translation>Am Abspielkopf gibt es keine Zeichnung, der „%1“ hinzugefügt werden kann. Setzen Sie den Abspielkopf auf eine Zeichnung des Clips.</translation>
    </message>
    <message>
        <source>This layer of the clip only has one drawing, so there&apos;s nowhere to copy to.</source>
        <translation>Diese Ebene des Clips hat nur eine Zeichnung, es gibt also nichts, wohin kopiert werden kann.</translation>
    </message>
    <message>
        <source>Couldn&apos;t copy &quot;%1&quot; — that drawing has no strokes in common with this one, so none of its shapes can be made there.</source>
        <translation>„%1“ konnte nicht kopiert werden – diese Zeichnung hat keine Striche mit dieser gemeinsam, daher lässt sich keine ihrer Formen dort erzeugen.</translation>
    </message>
</context>
<context>
    <name>MotionCaptureWindow</name>
    <message>
        <source>Capture action</source>
        <translation>Aktion aufnehmen</translation>
    </message>
    <message>
        <source>Play or stop the trimmed action.</source>
        <translation>Die zugeschnittene Aktion abspielen oder stoppen.</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Set the start of the action to the playhead.</source>
        <translation>Den Anfang der Aktion auf den Abspielkopf setzen.</translation>
    </message>
    <message>
        <source>Set the end of the action to the playhead.</source>
        <translation>Das Ende der Aktion auf den Abspielkopf setzen.</translation>
    </message>
    <message>
        <source>Smooth seam</source>
        <translation>Naht glätten</translation>
    </message>
    <message>
        <source>How much of the take is blended so the loop joins in motion.</source>
        <translation>Wie viel der Aufnahme überblendet wird, damit die Schleife in der Bewegung anschließt.</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Ganzer Körper</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Oberkörper</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Linker Arm</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Rechter Arm</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Linkes Bein</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Rechtes Bein</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>One-shot</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Name der Aktion</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Ship</source>
        <translation>Mitliefern</translation>
    </message>
    <message>
        <source>Write this action into the library that ships with the app.</source>
        <translation>Diese Aktion in die Bibliothek schreiben, die mit dem Programm ausgeliefert wird.</translation>
    </message>
    <message>
        <source>Edit in Timeline</source>
        <translation>In Zeitleiste bearbeiten</translation>
    </message>
    <message>
        <source>Place a colored stick on the timeline with this action.</source>
        <translation>Eine farbige Strichfigur mit dieser Aktion auf der Zeitleiste platzieren.</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>Keine Kamera verfügbar.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Keine Kamera gefunden.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>Die Kamera wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Record again</source>
        <translation>Erneut aufnehmen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Cancel the countdown.</source>
        <translation>Vorlauf abbrechen.</translation>
    </message>
    <message>
        <source>Raise one arm and hold the other straight out to the side, or press this button.</source>
        <translation>Heben Sie einen Arm und strecken Sie den anderen seitlich aus, oder drücken Sie diese Taste.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Machen Sie sich bereit. Die Aufnahme beginnt in %1.</translation>
    </message>
    <message>
        <source>Recording. Stop when the action is done.</source>
        <translation>Aufnahme läuft. Stoppen Sie, wenn die Aktion fertig ist.</translation>
    </message>
    <message>
        <source>That take is too short. Record a little longer.</source>
        <translation>Diese Aufnahme ist zu kurz. Nehmen Sie etwas länger auf.</translation>
    </message>
    <message>
        <source>Hold to stop.</source>
        <translation>Halten zum Stoppen.</translation>
    </message>
    <message>
        <source>Hold to record.</source>
        <translation>Halten zum Aufnehmen.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Treten Sie ins Bild.</translation>
    </message>
    <message>
        <source>The trimmed range is too short.</source>
        <translation>Der zugeschnittene Bereich ist zu kurz.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Discard take</source>
        <translation>Aufnahme verwerfen</translation>
    </message>
    <message>
        <source>This take is not saved. Discard it?</source>
        <translation>Diese Aufnahme ist nicht gespeichert. Verwerfen?</translation>
    </message>
    <message>
        <source>Record an action before saving it.</source>
        <translation>Nehmen Sie eine Aktion auf, bevor Sie sie speichern.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Benennen Sie die Aktion, bevor Sie sie speichern.</translation>
    </message>
    <message>
        <source>Shipped. It is in the action library.</source>
        <translation>Mitgeliefert. Sie ist in der Aktionsbibliothek.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>In Ihrer Bibliothek gespeichert.</translation>
    </message>
    <message>
        <source>Trim a take before sending it.</source>
        <translation>Schneiden Sie eine Aufnahme zu, bevor Sie sie senden.</translation>
    </message>
    <message>
        <source>Placed on the timeline.</source>
        <translation>Auf der Zeitleiste platziert.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Stoppen Sie die Zeitleistenaufnahme, bevor Sie eine Aktion aufnehmen.</translation>
    </message>
    <message>
        <source>Ship with the app</source>
        <translation>Mit der App ausliefern</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>New action</source>
        <translation>Neue Aktion</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Auswahl entfernen</translation>
    </message>
</context>
<context>
    <name>MotionLibrary</name>
    <message>
        <source>The action library skeleton is missing a limb.</source>
        <translation>Dem Skelett der Aktionsbibliothek fehlt ein Glied.</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Stehen</translation>
    </message>
    <message>
        <source>Talking</source>
        <translation>Sprechen</translation>
    </message>
    <message>
        <source>Crouch</source>
        <translation>Hocken</translation>
    </message>
    <message>
        <source>Sit</source>
        <translation>Sitzen</translation>
    </message>
    <message>
        <source>Sit talking</source>
        <translation>Sitzend sprechen</translation>
    </message>
    <message>
        <source>Swim</source>
        <translation>Schwimmen</translation>
    </message>
    <message>
        <source>Sword</source>
        <translation>Schwert</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Zauber</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Fahren</translation>
    </message>
    <message>
        <source>Fallen</source>
        <translation>Gestürzt</translation>
    </message>
    <message>
        <source>Walk</source>
        <translation>Gehen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Fortbewegung</translation>
    </message>
    <message>
        <source>Walk formal</source>
        <translation>Förmlich gehen</translation>
    </message>
    <message>
        <source>Jog</source>
        <translation>Joggen</translation>
    </message>
    <message>
        <source>Sprint</source>
        <translation>Sprinten</translation>
    </message>
    <message>
        <source>Crouch walk</source>
        <translation>Geduckt gehen</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Schieben</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Ruhe</translation>
    </message>
    <message>
        <source>Treading</source>
        <translation>Wassertreten</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Fahrend</translation>
    </message>
    <message>
        <source>Sitting</source>
        <translation>Sitzend</translation>
    </message>
    <message>
        <source>Sitting talking</source>
        <translation>Sitzend sprechend</translation>
    </message>
    <message>
        <source>Jump start</source>
        <translation>Absprung</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Sprung</translation>
    </message>
    <message>
        <source>Jump land</source>
        <translation>Landung</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Rolle</translation>
    </message>
    <message>
        <source>Jab</source>
        <translation>Führhandgerade</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Kampf</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Schlaghandgerade</translation>
    </message>
    <message>
        <source>Sword attack</source>
        <translation>Schwertangriff</translation>
    </message>
    <message>
        <source>Hit chest</source>
        <translation>Treffer Brust</translation>
    </message>
    <message>
        <source>Hit head</source>
        <translation>Treffer Kopf</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Zaubern</translation>
    </message>
    <message>
        <source>Death</source>
        <translation>Tod</translation>
    </message>
    <message>
        <source>Sit down</source>
        <translation>Hinsetzen</translation>
    </message>
    <message>
        <source>Stand up</source>
        <translation>Aufstehen</translation>
    </message>
    <message>
        <source>Spell in</source>
        <translation>Zauber beginnen</translation>
    </message>
    <message>
        <source>Spell out</source>
        <translation>Zauber beenden</translation>
    </message>
    <message>
        <source>Interact</source>
        <translation>Interagieren</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Aufheben</translation>
    </message>
    <message>
        <source>Kneel</source>
        <translation>Knien</translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Tanzen</translation>
    </message>
    <message>
        <source>The action library is missing.</source>
        <translation>Die Aktionsbibliothek fehlt.</translation>
    </message>
    <message>
        <source>The action library could not be read.</source>
        <translation>Die Aktionsbibliothek konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The action library skeleton is not standing upright.</source>
        <translation>Das Skelett der Aktionsbibliothek steht nicht aufrecht.</translation>
    </message>
    <message>
        <source>The captured actions could not be saved.</source>
        <translation>Die aufgenommenen Aktionen konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Benennen Sie die Aktion, bevor Sie sie speichern.</translation>
    </message>
    <message>
        <source>Ship from a development build of the app.</source>
        <translation>Ausliefern nur aus einer Entwicklungsversion des Programms.</translation>
    </message>
    <message>
        <source>That action is not a captured one.</source>
        <translation>Diese Aktion ist keine aufgenommene Aktion.</translation>
    </message>
    <message>
        <source>The shipped actions</source>
        <translation>Die mitgelieferten Aktionen</translation>
    </message>
    <message>
        <source>Your captured actions</source>
        <translation>Ihre aufgenommenen Aktionen</translation>
    </message>
    <message>
        <source>The captured actions could not be saved: &quot;%1&quot; could not be read nor set aside.</source>
        <translation>Die aufgenommenen Aktionen konnten nicht gespeichert werden: „%1“ konnte weder gelesen noch beiseitegelegt werden.</translation>
    </message>
</context>
<context>
    <name>MotionPanel</name>
    <message>
        <source>Upper torso</source>
        <translation>Oberer Rumpf</translation>
    </message>
    <message>
        <source>The upper back, from the middle of the spine to the shoulders. On its own, this bone carries the whole back.</source>
        <translation>Der obere Rücken, von der Mitte der Wirbelsäule bis zu den Schultern. Allein trägt dieser Knochen den ganzen Rücken.</translation>
    </message>
    <message>
        <source>Lower torso</source>
        <translation>Unterer Rumpf</translation>
    </message>
    <message>
        <source>The lower back, from the hips to the middle of the spine. On its own, this bone carries the whole back.</source>
        <translation>Der untere Rücken, von der Hüfte bis zur Mitte der Wirbelsäule. Allein trägt dieser Knochen den ganzen Rücken.</translation>
    </message>
    <message>
        <source>Left upper arm</source>
        <translation>Linker Oberarm</translation>
    </message>
    <message>
        <source>Left upper arm, from shoulder to elbow</source>
        <translation>Linker Oberarm, von der Schulter bis zum Ellbogen</translation>
    </message>
    <message>
        <source>Right upper arm</source>
        <translation>Rechter Oberarm</translation>
    </message>
    <message>
        <source>Right upper arm, from shoulder to elbow</source>
        <translation>Rechter Oberarm, von der Schulter bis zum Ellbogen</translation>
    </message>
    <message>
        <source>Left forearm</source>
        <translation>Linker Unterarm</translation>
    </message>
    <message>
        <source>Left forearm, from elbow to wrist</source>
        <translation>Linker Unterarm, vom Ellbogen bis zum Handgelenk</translation>
    </message>
    <message>
        <source>Right forearm</source>
        <translation>Rechter Unterarm</translation>
    </message>
    <message>
        <source>Right forearm, from elbow to wrist</source>
        <translation>Rechter Unterarm, vom Ellbogen bis zum Handgelenk</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>Linke Hand</translation>
    </message>
    <message>
        <source>Left hand, from wrist to fingertip</source>
        <translation>Linke Hand, vom Handgelenk bis zur Fingerspitze</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>Rechte Hand</translation>
    </message>
    <message>
        <source>Right hand, from wrist to fingertip</source>
        <translation>Rechte Hand, vom Handgelenk bis zur Fingerspitze</translation>
    </message>
    <message>
        <source>Left thigh</source>
        <translation>Linker Oberschenkel</translation>
    </message>
    <message>
        <source>Right thigh</source>
        <translation>Rechter Oberschenkel</translation>
    </message>
    <message>
        <source>Left shin</source>
        <translation>Linkes Schienbein</translation>
    </message>
    <message>
        <source>Right shin</source>
        <translation>Rechtes Schienbein</translation>
    </message>
    <message>
        <source>Left foot</source>
        <translation>Linker Fuß</translation>
    </message>
    <message>
        <source>Right foot</source>
        <translation>Rechter Fuß</translation>
    </message>
    <message>
        <source>Remove this mapping</source>
        <translation>Diese Zuordnung entfernen</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Drive the figure from the camera, a controller, or keys.</source>
        <translation>Die Figur über die Kamera, ein Gamepad oder Tasten steuern.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Built-in poses and actions.</source>
        <translation>Integrierte Posen und Aktionen.</translation>
    </message>
    <message>
        <source>Turn the camera on or off.</source>
        <translation>Kamera ein- oder ausschalten.</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Folgen</translation>
    </message>
    <message>
        <source>Show the mapping on the stage without writing keys.</source>
        <translation>Die Zuordnung auf der Bühne zeigen, ohne Schlüssel zu schreiben.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Write the mapped parts onto the timeline from the playhead. A countdown plays first. Raise one arm and hold the other straight out to the side, or press the mapped controller button, to start or stop.</source>
        <translation>Die zugeordneten Teile ab dem Abspielkopf auf die Zeitleiste schreiben. Zuerst läuft ein Vorlauf. Heben Sie einen Arm und strecken Sie den anderen seitlich aus, oder drücken Sie die zugeordnete Gamepad-Taste, um zu starten oder zu stoppen.</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Vorlauf</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before the first frame is written.</source>
        <translation>3, 2, 1 zählen, bevor das erste Bild geschrieben wird.</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Taste</translation>
    </message>
    <message>
        <source>Controller button that starts or stops a take.</source>
        <translation>Gamepad-Taste, die eine Aufnahme startet oder stoppt.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Last frame to record. Empty keeps recording until you press Stop. The take always starts at the current frame.</source>
        <translation>Letztes aufzunehmendes Bild. Leer nimmt auf, bis Sie „Stopp“ drücken. Die Aufnahme beginnt immer beim aktuellen Bild.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegeln</translation>
    </message>
    <message>
        <source>Camera is a mirror. Your left side drives the left side of the screen.</source>
        <translation>Die Kamera ist ein Spiegel. Ihre linke Seite steuert die linke Bildschirmseite.</translation>
    </message>
    <message>
        <source>Show camera</source>
        <translation>Kamera zeigen</translation>
    </message>
    <message>
        <source>Open a separate camera window.</source>
        <translation>Ein separates Kamerafenster öffnen.</translation>
    </message>
    <message>
        <source>Record voice</source>
        <translation>Stimme aufnehmen</translation>
    </message>
    <message>
        <source>Save the microphone with the take, starting at the playhead. Use headphones if the scene is also playing.</source>
        <translation>Das Mikrofon mit der Aufnahme speichern, beginnend am Abspielkopf. Verwenden Sie Kopfhörer, wenn die Szene auch abgespielt wird.</translation>
    </message>
    <message>
        <source>Microphone used when Record voice is on.</source>
        <translation>Mikrofon, das verwendet wird, wenn „Stimme aufnehmen“ an ist.</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Versatz</translation>
    </message>
    <message>
        <source>Seconds to shift the recorded voice after the take stops. Positive starts it later, negative starts it earlier. Audio that would fall before the first frame is dropped. Double-click to return to 0.</source>
        <translation>Sekunden, um die die aufgenommene Stimme nach dem Ende der Aufnahme verschoben wird. Positiv beginnt sie später, negativ früher. Audio, das vor das erste Bild fallen würde, wird verworfen. Doppelklicken setzt auf 0 zurück.</translation>
    </message>
    <message>
        <source>Move the figure</source>
        <translation>Figur bewegen</translation>
    </message>
    <message>
        <source>Slide with you after you raise both arms overhead. Until then the figure stays where you drew it.</source>
        <translation>Die Figur gleitet mit Ihnen mit, nachdem Sie beide Arme über den Kopf gehoben haben. Bis dahin bleibt sie, wo Sie sie gezeichnet haben.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>100% uses the camera. Lower keeps more of the pose already on the frame.</source>
        <translation>100% verwendet die Kamera. Niedrigere Werte behalten mehr von der Pose, die schon im Bild ist.</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>None follows the camera immediately. Higher settles jitter, and the top of the slider adds lag.</source>
        <translation>Ohne Glättung folgt die Figur sofort der Kamera. Höhere Werte beruhigen Zittern, und ganz oben kommt Verzögerung hinzu.</translation>
    </message>
    <message>
        <source>Off leaves this mapped and still. Camera uses the webcam. A stick points this segment all the way around.</source>
        <translation>„Aus“ lässt dies zugeordnet, aber unbewegt. „Kamera“ verwendet die Webcam. Ein Stick dreht dieses Segment einmal ganz herum.</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Kopf</translation>
    </message>
    <message>
        <source>Head tilt, from the line between the ears</source>
        <translation>Kopfneigung, anhand der Linie zwischen den Ohren</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Gesicht</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>Ausdrücke</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Show limbs</source>
        <translation>Gliedmaßen zeigen</translation>
    </message>
    <message>
        <source>Nothing mapped. The animated body is left alone. Map arms and legs yourself.</source>
        <translation>Nichts zugeordnet. Der animierte Körper bleibt unverändert. Ordnen Sie Arme und Beine selbst zu.</translation>
    </message>
    <message>
        <source>Swap left and right</source>
        <translation>Links und rechts tauschen</translation>
    </message>
    <message>
        <source>Swap the left and right segment assignments.</source>
        <translation>Die Zuordnung der linken und rechten Segmente tauschen.</translation>
    </message>
    <message>
        <source>Click a segment on the stage. × removes a mapping.</source>
        <translation>Klicken Sie auf der Bühne auf ein Segment. × entfernt eine Zuordnung.</translation>
    </message>
    <message>
        <source>Camera on</source>
        <translation>Kamera an</translation>
    </message>
    <message>
        <source>Turn the camera off.</source>
        <translation>Kamera ausschalten.</translation>
    </message>
    <message>
        <source>Turn the camera on.</source>
        <translation>Kamera einschalten.</translation>
    </message>
    <message>
        <source>Controller: %1</source>
        <translation>Gamepad: %1</translation>
    </message>
    <message>
        <source>No controller</source>
        <translation>Kein Gamepad</translation>
    </message>
    <message>
        <source>Figure %1</source>
        <translation>Figur %1</translation>
    </message>
    <message>
        <source>Select a figure on the stage.</source>
        <translation>Wählen Sie eine Figur auf der Bühne aus.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Machen Sie sich bereit. Die Aufnahme beginnt in %1.</translation>
    </message>
    <message>
        <source>Turn the camera on. Follow shows the mapping. Record writes from the playhead.</source>
        <translation>Schalten Sie die Kamera ein. „Folgen“ zeigt die Zuordnung. „Aufnehmen“ schreibt ab dem Abspielkopf.</translation>
    </message>
    <message>
        <source>Home set. The figure now moves from where you are standing.</source>
        <translation>Ausgangsposition gesetzt. Die Figur bewegt sich jetzt von Ihrem Standort aus.</translation>
    </message>
    <message>
        <source>Keep one arm up and one arm out to start recording.</source>
        <translation>Halten Sie einen Arm nach oben und einen zur Seite, um die Aufnahme zu starten.</translation>
    </message>
    <message>
        <source>Keep both arms up to set home.</source>
        <translation>Halten Sie beide Arme nach oben, um die Ausgangsposition zu setzen.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio, through frame %1. Unmapped parts stay as they are.</source>
        <translation>Aufnahme synchron zum Szenenton, bis Bild %1. Nicht zugeordnete Teile bleiben unverändert.</translation>
    </message>
    <message>
        <source>Recording from the playhead through frame %1. Unmapped parts stay as they are.</source>
        <translation>Aufnahme ab dem Abspielkopf bis Bild %1. Nicht zugeordnete Teile bleiben unverändert.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio. Unmapped parts stay as they are.</source>
        <translation>Aufnahme synchron zum Szenenton. Nicht zugeordnete Teile bleiben unverändert.</translation>
    </message>
    <message>
        <source>Recording from the playhead. Unmapped parts stay as they are.</source>
        <translation>Aufnahme ab dem Abspielkopf. Nicht zugeordnete Teile bleiben unverändert.</translation>
    </message>
    <message>
        <source>Raise both arms to set the figure&apos;s place. Raise one arm and hold the other out to start recording.</source>
        <translation>Heben Sie beide Arme, um die Position der Figur festzulegen. Heben Sie einen Arm und strecken Sie den anderen aus, um die Aufnahme zu starten.</translation>
    </message>
    <message>
        <source>Following. Raise both arms to put the figure back. Raise one arm and hold the other out to record.</source>
        <translation>Folgen aktiv. Heben Sie beide Arme, um die Figur zurückzusetzen. Heben Sie einen Arm und strecken Sie den anderen aus, um aufzunehmen.</translation>
    </message>
    <message>
        <source>Following. Raise one arm and hold the other out to start recording.</source>
        <translation>Folgen aktiv. Heben Sie einen Arm und strecken Sie den anderen aus, um die Aufnahme zu starten.</translation>
    </message>
    <message>
        <source>Camera is on. Follow shows the mapping without writing keys.</source>
        <translation>Die Kamera ist an. „Folgen“ zeigt die Zuordnung, ohne Schlüssel zu schreiben.</translation>
    </message>
    <message>
        <source>Default microphone</source>
        <translation>Standardmikrofon</translation>
    </message>
    <message>
        <source>WASD or the arrow keys look while held and return to center when released.</source>
        <translation>WASD oder die Pfeiltasten lenken den Blick, solange sie gehalten werden, und kehren beim Loslassen zur Mitte zurück.</translation>
    </message>
    <message>
        <source>Left eye. The pupil follows where you look.</source>
        <translation>Linkes Auge. Die Pupille folgt Ihrem Blick.</translation>
    </message>
    <message>
        <source>Right eye. The pupil follows where you look.</source>
        <translation>Rechtes Auge. Die Pupille folgt Ihrem Blick.</translation>
    </message>
    <message>
        <source>Blink. A closed eye drives this morph toward its high end.</source>
        <translation>Blinzeln. Ein geschlossenes Auge treibt diesen Morph zu seinem oberen Ende.</translation>
    </message>
    <message>
        <source>Choose Key, then press the key. Hold it to blink. Escape cancels.</source>
        <translation>Wählen Sie „Taste“ und drücken Sie dann die Taste. Halten Sie sie zum Blinzeln. Escape bricht ab.</translation>
    </message>
    <message>
        <source>Skew</source>
        <translation>Verschiebung</translation>
    </message>
    <message>
        <source>Center leaves a blink as the camera reads it. Toward open, a normal face sits on the drawing and wide eyes can reach the negative end. A full blink still closes.</source>
        <translation>Die Mitte übernimmt das Blinzeln, wie die Kamera es erkennt. Richtung „Offen“ sitzt ein normales Gesicht auf der Zeichnung, und weit geöffnete Augen können das negative Ende erreichen. Ein volles Blinzeln schließt weiterhin.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Turn. A turn to screen right drives this morph toward its high end.</source>
        <translation>Drehen. Eine Drehung zur rechten Bildschirmseite treibt diesen Morph zu seinem oberen Ende.</translation>
    </message>
    <message>
        <source>A/D or the left and right arrows turn either way. A button turns toward screen right. Releasing returns to rest.</source>
        <translation>A/D oder die Pfeiltasten links und rechts drehen in beide Richtungen. Eine Taste dreht zur rechten Bildschirmseite. Loslassen kehrt in die Ruhe zurück.</translation>
    </message>
    <message>
        <source>Nod. A nod down drives this morph toward its high end.</source>
        <translation>Nicken. Ein Nicken nach unten treibt diesen Morph zu seinem oberen Ende.</translation>
    </message>
    <message>
        <source>W/S or the up and down arrows nod either way. A button nods down. Releasing returns to rest.</source>
        <translation>W/S oder die Pfeiltasten nach oben und unten nicken in beide Richtungen. Eine Taste nickt nach unten. Loslassen kehrt in die Ruhe zurück.</translation>
    </message>
    <message>
        <source>Mouth setup. Opens directly once a segment is set. Otherwise choose the segment first.</source>
        <translation>Mund einrichten. Öffnet sich direkt, sobald ein Segment festgelegt ist. Andernfalls wählen Sie zuerst das Segment.</translation>
    </message>
    <message>
        <source>Add expression</source>
        <translation>Ausdruck hinzufügen</translation>
    </message>
    <message>
        <source>Add a morph driven by a stick axis, a trigger, or a key. Several can be on together.</source>
        <translation>Einen Morph hinzufügen, der von einer Stick-Achse, einem Trigger oder einer Taste gesteuert wird. Mehrere können gleichzeitig aktiv sein.</translation>
    </message>
    <message>
        <source>Left eye</source>
        <translation>Linkes Auge</translation>
    </message>
    <message>
        <source>Right eye</source>
        <translation>Rechtes Auge</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Blinzeln</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Nicken</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Mund</translation>
    </message>
    <message>
        <source>No morphs</source>
        <translation>Keine Morphs</translation>
    </message>
    <message>
        <source>Clear this clip</source>
        <translation>Diesen Clip leeren</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Clip whose morph this expression drives.</source>
        <translation>Clip, dessen Morph dieser Ausdruck steuert.</translation>
    </message>
    <message>
        <source>Morph this expression drives. Several expressions can add onto the same figure.</source>
        <translation>Morph, den dieser Ausdruck steuert. Mehrere Ausdrücke können auf dieselbe Figur addiert werden.</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>A stick axis or trigger follows the control. A key or button eases the morph on while held and back to rest when released.</source>
        <translation>Eine Stick-Achse oder ein Trigger folgt dem Steuerelement. Eine Taste blendet den Morph beim Halten ein und beim Loslassen zurück in die Ruhe.</translation>
    </message>
    <message>
        <source>Remove this expression</source>
        <translation>Diesen Ausdruck entfernen</translation>
    </message>
    <message>
        <source>Press a key for blink. Escape cancels.</source>
        <translation>Drücken Sie eine Taste zum Blinzeln. Escape bricht ab.</translation>
    </message>
    <message>
        <source>Press a key for this expression. Escape cancels.</source>
        <translation>Drücken Sie eine Taste für diesen Ausdruck. Escape bricht ab.</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Ausgangsposition gesetzt</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Ausgangsposition</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Rumpf</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Linker Arm</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Rechter Arm</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Linkes Bein</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Rechtes Bein</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Aktionen</translation>
    </message>
    <message>
        <source>A whole action, written from the playhead.</source>
        <translation>Eine ganze Aktion, ab dem Abspielkopf geschrieben.</translation>
    </message>
    <message>
        <source>Poses</source>
        <translation>Posen</translation>
    </message>
    <message>
        <source>One frame from the library, written on the current frame.</source>
        <translation>Ein Bild aus der Bibliothek, auf das aktuelle Bild geschrieben.</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Record an action from the camera into the library.</source>
        <translation>Eine Aktion mit der Kamera in die Bibliothek aufnehmen.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Left side, facing screen-left.</source>
        <translation>Linke Seite, Blick zum linken Bildschirmrand.</translation>
    </message>
    <message>
        <source>Right side, facing screen-right.</source>
        <translation>Rechte Seite, Blick zum rechten Bildschirmrand.</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Turn the character. The left end is the left side, the middle is the front, and the right end is the right side.</source>
        <translation>Den Charakter drehen. Das linke Ende ist die linke Seite, die Mitte ist vorne, und das rechte Ende ist die rechte Seite.</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Von unten</translation>
    </message>
    <message>
        <source>Camera below the figure, looking up.</source>
        <translation>Kamera unterhalb der Figur, Blick nach oben.</translation>
    </message>
    <message>
        <source>Move the camera up or down. The middle is level and the slider catches there. Drag right to look down from above, or left to look up from below.</source>
        <translation>Die Kamera nach oben oder unten bewegen. Die Mitte ist auf Augenhöhe, und der Schieberegler rastet dort ein. Nach rechts ziehen, um von oben herabzublicken, nach links, um von unten hinaufzublicken.</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Von oben</translation>
    </message>
    <message>
        <source>Camera above the figure, looking down.</source>
        <translation>Kamera oberhalb der Figur, Blick nach unten.</translation>
    </message>
    <message>
        <source>Foreshorten</source>
        <translation>Verkürzen</translation>
    </message>
    <message>
        <source>Shorten each limb by how much it points toward the camera.</source>
        <translation>Jedes Glied so weit verkürzen, wie es zur Kamera zeigt.</translation>
    </message>
    <message>
        <source>1/4</source>
        <translation>1/4</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>3/4</source>
        <translation>3/4</translation>
    </message>
    <message>
        <source>One-quarter view, facing screen-left.</source>
        <translation>Viertelansicht, Blick zum linken Bildschirmrand.</translation>
    </message>
    <message>
        <source>Front view.</source>
        <translation>Vorderansicht.</translation>
    </message>
    <message>
        <source>Three-quarter view, facing screen-right.</source>
        <translation>Dreiviertelansicht, Blick zum rechten Bildschirmrand.</translation>
    </message>
    <message>
        <source>On, a walk travels across the stage. Off, the character walks in place.</source>
        <translation>Ein: Ein Gang bewegt sich über die Bühne. Aus: Der Charakter geht auf der Stelle.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>How fast the action plays. 100 is the original timing. A higher speed makes each cycle use fewer frames. Double-click to return to 100.</source>
        <translation>Wie schnell die Aktion abläuft. 100 ist das ursprüngliche Timing. Eine höhere Geschwindigkeit lässt jeden Zyklus weniger Bilder belegen. Doppelklicken, um zu 100 zurückzukehren.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>First timeline frame this loop is written onto.</source>
        <translation>Erstes Bild der Zeitleiste, auf das diese Schleife geschrieben wird.</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>How many complete loops to write. Each cycle is one full action.</source>
        <translation>Wie viele vollständige Schleifen geschrieben werden. Jeder Zyklus ist eine ganze Aktion.</translation>
    </message>
    <message>
        <source>The last timeline frame this action is written onto.</source>
        <translation>Das letzte Bild der Zeitleiste, auf das diese Aktion geschrieben wird.</translation>
    </message>
    <message>
        <source>On, this part takes the pose or action. Off, it keeps the pose already on the frame.</source>
        <translation>Ein: Dieser Teil übernimmt die Pose oder Aktion. Aus: Er behält die Pose, die bereits auf dem Bild ist.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Show the pose or action on the selected character. Nothing is written.</source>
        <translation>Die Pose oder Aktion am ausgewählten Charakter zeigen. Es wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Write it onto the timeline from the playhead. One undo puts it back.</source>
        <translation>Ab dem Abspielkopf in die Zeitleiste schreiben. Ein einziges Rückgängig stellt den vorherigen Zustand wieder her.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Delete this action from your library on this computer.</source>
        <translation>Diese Aktion aus Ihrer Bibliothek auf diesem Computer löschen.</translation>
    </message>
    <message>
        <source>Ends on %1</source>
        <translation>Endet bei %1</translation>
    </message>
    <message>
        <source>Use pose</source>
        <translation>Pose verwenden</translation>
    </message>
    <message>
        <source>Remove action</source>
        <translation>Aktion entfernen</translation>
    </message>
    <message>
        <source>Remove this action from your library?</source>
        <translation>Diese Aktion aus Ihrer Bibliothek entfernen?</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Stoppen Sie die Zeitleistenaufnahme, bevor Sie eine Aktion aufnehmen.</translation>
    </message>
    <message>
        <source>Capture action</source>
        <translation>Aktion aufnehmen</translation>
    </message>
    <message numerus="yes">
        <source>%1 — %n frames at this frame rate.</source>
        <translation>
            <numerusform>%1 — %n Bild bei dieser Bildrate.</numerusform>
            <numerusform>%1 — %n Bilder bei dieser Bildrate.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a character.</source>
        <translation>Wählen Sie einen Charakter aus.</translation>
    </message>
    <message>
        <source>This figure has no limbs mapped. Name the parts Head, Torso, Left Upper Arm, and so on.</source>
        <translation>Bei dieser Figur sind keine Gliedmaßen zugeordnet. Benennen Sie die Teile Head, Torso, Left Upper Arm usw.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Diese Ebene ist gesperrt.</translation>
    </message>
    <message>
        <source>Choose a pose.</source>
        <translation>Wählen Sie eine Pose.</translation>
    </message>
    <message>
        <source>Choose an action.</source>
        <translation>Wählen Sie eine Aktion.</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
</context>
<context>
    <name>MotionPathPanel</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play path</source>
        <translation>Pfad abspielen</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Rückwärts abspielen</translation>
    </message>
    <message>
        <source>Play path in reverse</source>
        <translation>Pfad rückwärts abspielen</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Loop path</source>
        <translation>Pfad in Schleife</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop path playback</source>
        <translation>Pfadwiedergabe stoppen</translation>
    </message>
    <message>
        <source>Tween preset for path timing</source>
        <translation>Interpolationsvorgabe für das Pfad-Timing</translation>
    </message>
    <message>
        <source>Steps: </source>
        <translation>Schritte: </translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Breite: </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Farbe: </translation>
    </message>
    <message>
        <source>Timing path tools</source>
        <translation>Zeitpfad-Werkzeuge</translation>
    </message>
</context>
<context>
    <name>MotionPathWindow</name>
    <message>
        <source>Motion Paths</source>
        <translation>Bewegungspfade</translation>
    </message>
</context>
<context>
    <name>MotionTracker</name>
    <message>
        <source>Motion tracking library is not loaded.</source>
        <translation>Die Motion-Tracking-Bibliothek ist nicht geladen.</translation>
    </message>
    <message>
        <source>Put libmediapipe next to the app, with pose_landmarker_lite.task and face_landmarker.task.</source>
        <translation>Legen Sie libmediapipe zusammen mit pose_landmarker_lite.task und face_landmarker.task neben das Programm.</translation>
    </message>
    <message>
        <source>The Motion library is missing pose or face symbols.</source>
        <translation>In der Motion-Bibliothek fehlen Posen- oder Gesichtssymbole.</translation>
    </message>
    <message>
        <source>A pose_landmarker .task (lite or full) and face_landmarker.task need to sit next to libmediapipe.</source>
        <translation>Eine pose_landmarker-.task-Datei (lite oder full) und face_landmarker.task müssen neben libmediapipe liegen.</translation>
    </message>
    <message>
        <source>Could not start the pose landmarker.</source>
        <translation>Der Posen-Landmarker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Could not start the face landmarker.</source>
        <translation>Der Gesichts-Landmarker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Camera ready.</source>
        <translation>Kamera bereit.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Treten Sie ins Bild.</translation>
    </message>
    <message>
        <source>Tracking.</source>
        <translation>Tracking läuft.</translation>
    </message>
</context>
<context>
    <name>MouthSetupXml</name>
    <message>
        <source>The mouth setups name more frames than the file holds.</source>
        <translation>Die Mundeinstellungen nennen mehr Bilder, als die Datei enthält.</translation>
    </message>
</context>
<context>
    <name>MouthShapeSlots</name>
    <message>
        <source>Previous drawing, or Off</source>
        <translation>Vorherige Zeichnung oder Aus</translation>
    </message>
    <message>
        <source>Next drawing, or Off</source>
        <translation>Nächste Zeichnung oder Aus</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>NewScenePresetDialog</name>
    <message>
        <source>New Scene</source>
        <translation>Neue Szene</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorgabe:</translation>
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
        <source>Choose a scene size preset for the new project.</source>
        <translation>Wählen Sie eine Vorgabe für die Szenengröße des neuen Projekts.</translation>
    </message>
</context>
<context>
    <name>NoiseSceneFxWidget</name>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>How strongly the noise is mixed into the frame.</source>
        <translation>Wie stark das Rauschen in das Bild gemischt wird.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>How large the noise blobs are. Grain is always one pixel; this can be much bigger.</source>
        <translation>Wie groß die Rauschflecken sind. Körnung ist immer ein Pixel groß; dies kann viel größer sein.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>0 keeps the noise monochrome. 1 gives independent red, green, and blue noise.</source>
        <translation>0 hält das Rauschen einfarbig. 1 ergibt unabhängiges rotes, grünes und blaues Rauschen.</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Entwicklung</translation>
    </message>
    <message>
        <source>Phase of the noise pattern, in degrees. Leave at 0 for a still pattern.</source>
        <translation>Phase des Rauschmusters, in Grad. Bei 0 lassen für ein stehendes Muster.</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Entwicklungstempo</translation>
    </message>
    <message>
        <source>How fast the pattern morphs, in cycles per second. 0 stays still.</source>
        <translation>Wie schnell sich das Muster verändert, in Zyklen pro Sekunde. 0 bleibt stehen.</translation>
    </message>
</context>
<context>
    <name>OffsetScaleWidget</name>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
</context>
<context>
    <name>OnionSkinFlyout</name>
    <message>
        <source>Onion Skin</source>
        <translation>Zwiebelhaut</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Previous Drawings</source>
        <translation>Vorherige Zeichnungen</translation>
    </message>
    <message>
        <source>Link previous and next counts</source>
        <translation>Anzahl vorher und nachher koppeln</translation>
    </message>
    <message>
        <source>Next Drawings</source>
        <translation>Nächste Zeichnungen</translation>
    </message>
    <message>
        <source>Tinted</source>
        <translation>Eingefärbt</translation>
    </message>
    <message>
        <source>Original Colors</source>
        <translation>Originalfarben</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Deckkraft</translation>
    </message>
    <message>
        <source>Link previous and next opacity</source>
        <translation>Deckkraft vorher und nachher koppeln</translation>
    </message>
    <message>
        <source>Show/hide this onion frame</source>
        <translation>Dieses Zwiebelhaut-Bild ein-/ausblenden</translation>
    </message>
    <message>
        <source>Previous Frames</source>
        <translation>Vorherige Bilder</translation>
    </message>
    <message>
        <source>Next Frames</source>
        <translation>Nächste Bilder</translation>
    </message>
</context>
<context>
    <name>OutlineFxWidget</name>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Außen</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Innen</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
</context>
<context>
    <name>PalettePanelWidget</name>
    <message>
        <source>Edit color...</source>
        <translation>Farbe bearbeiten...</translation>
    </message>
    <message>
        <source>Update with Current Color</source>
        <translation>Mit aktueller Farbe aktualisieren</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Rename swatch</source>
        <translation>Farbfeld umbenennen</translation>
    </message>
    <message>
        <source>Swatch name:</source>
        <translation>Name des Farbfelds:</translation>
    </message>
    <message>
        <source>Delete swatch</source>
        <translation>Farbfeld löschen</translation>
    </message>
    <message>
        <source>Delete swatch &quot;%1&quot;?</source>
        <translation>Farbfeld „%1“ löschen?</translation>
    </message>
    <message>
        <source>Rename linked color</source>
        <translation>Verknüpfte Farbe umbenennen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Delete linked color</source>
        <translation>Verknüpfte Farbe löschen</translation>
    </message>
    <message>
        <source>Delete linked color &quot;%1&quot;? Bound colors will keep their current appearance.</source>
        <translation>Verknüpfte Farbe „%1“ löschen? Gebundene Farben behalten ihr aktuelles Aussehen.</translation>
    </message>
    <message>
        <source>Color palettes (*.vkpalette);;All files (*)</source>
        <translation>Farbpaletten (*.vkpalette);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Create linked color from current color</source>
        <translation>Verknüpfte Farbe aus aktueller Farbe erstellen</translation>
    </message>
    <message>
        <source>Edit linked color</source>
        <translation>Verknüpfte Farbe bearbeiten</translation>
    </message>
    <message>
        <source>Palette options</source>
        <translation>Palettenoptionen</translation>
    </message>
    <message>
        <source>Add current color to palette</source>
        <translation>Aktuelle Farbe zur Palette hinzufügen</translation>
    </message>
    <message>
        <source>Edit swatch color</source>
        <translation>Farbfeld-Farbe bearbeiten</translation>
    </message>
    <message>
        <source>New palette...</source>
        <translation>Neue Palette...</translation>
    </message>
    <message>
        <source>Duplicate palette...</source>
        <translation>Palette duplizieren...</translation>
    </message>
    <message>
        <source>Rename palette...</source>
        <translation>Palette umbenennen...</translation>
    </message>
    <message>
        <source>Delete palette...</source>
        <translation>Palette löschen...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importieren...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Neue Palette</translation>
    </message>
    <message>
        <source>Palette name:</source>
        <translation>Palettenname:</translation>
    </message>
    <message>
        <source>Rename palette</source>
        <translation>Palette umbenennen</translation>
    </message>
    <message>
        <source>Delete palette</source>
        <translation>Palette löschen</translation>
    </message>
    <message>
        <source>Delete palette &quot;%1&quot;? This cannot be undone.</source>
        <translation>Palette „%1“ löschen? Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Import palette</source>
        <translation>Palette importieren</translation>
    </message>
    <message>
        <source>No palettes were imported.</source>
        <translation>Es wurden keine Paletten importiert.</translation>
    </message>
    <message>
        <source>Export palette</source>
        <translation>Palette exportieren</translation>
    </message>
    <message>
        <source>Could not export palette:
%1</source>
        <translation>Die Palette konnte nicht exportiert werden:
%1</translation>
    </message>
</context>
<context>
    <name>PanelCategoryKeys</name>
    <message>
        <source>Ink</source>
        <translation>Tinte</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Kachel</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Natur</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>★ Favs</source>
        <translation>★ Favoriten</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Integriert</translation>
    </message>
</context>
<context>
    <name>ParallelTasks</name>
    <message>
        <source>There was not enough memory.</source>
        <translation>Es war nicht genug Speicher vorhanden.</translation>
    </message>
    <message>
        <source>The system would start no further thread.</source>
        <translation>Das System wollte keinen weiteren Thread starten.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveCanvas</name>
    <message>
        <source>Bottom = start value, top = end value, across = particle life.
Drag points to shape the curve. Double-click adds a point, right-click removes one.</source>
        <translation>Unten = Startwert, oben = Endwert, waagerecht = Lebensdauer des Partikels.
Punkte ziehen, um die Kurve zu formen. Doppelklick fügt einen Punkt hinzu, Rechtsklick entfernt einen.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveEdit</name>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Ease-Out</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Ease-In</translation>
    </message>
    <message>
        <source>Fade In &amp;&amp; Out</source>
        <translation>Ein- &amp;&amp; Ausblenden</translation>
    </message>
    <message>
        <source>Hold, Then Change</source>
        <translation>Halten, dann ändern</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Puls</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
</context>
<context>
    <name>ParticlePresetCombo</name>
    <message>
        <source>(Custom)</source>
        <translation>(Benutzerdefiniert)</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Meine Vorgaben</translation>
    </message>
    <message>
        <source>Save Current as Preset...</source>
        <translation>Aktuelle als Vorgabe speichern...</translation>
    </message>
    <message>
        <source>Import Preset...</source>
        <translation>Vorgabe importieren...</translation>
    </message>
    <message>
        <source>Export Current...</source>
        <translation>Aktuelle exportieren...</translation>
    </message>
    <message>
        <source>Delete a Preset...</source>
        <translation>Vorgabe löschen...</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Vorgabe speichern</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Name der Vorgabe:</translation>
    </message>
    <message>
        <source>The preset could not be saved.</source>
        <translation>Die Vorgabe konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Vorgabe importieren</translation>
    </message>
    <message>
        <source>The preset was imported, but it is for a different effect type.</source>
        <translation>Die Vorgabe wurde importiert, ist aber für einen anderen Effekttyp.</translation>
    </message>
    <message>
        <source>My Effect</source>
        <translation>Mein Effekt</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Vorgabe exportieren</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Vorgabe löschen</translation>
    </message>
    <message>
        <source>Preset to delete:</source>
        <translation>Zu löschende Vorgabe:</translation>
    </message>
    <message>
        <source>Particle Presets (*.vkparticle)</source>
        <translation>Partikelvorgaben (*.vkparticle)</translation>
    </message>
    <message>
        <source>The preset could not be deleted.</source>
        <translation>Die Vorgabe konnte nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>ParticlePresets</name>
    <message>
        <source>This file is not a Vellumkin particle preset.</source>
        <translation>Diese Datei ist keine Vellumkin-Partikelvorgabe.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>There is no such preset.</source>
        <translation>Diese Vorgabe gibt es nicht.</translation>
    </message>
</context>
<context>
    <name>ParticleSceneFxWidget</name>
    <message>
        <source>Particles</source>
        <translation>Partikel</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorgabe:</translation>
    </message>
    <message>
        <source>Look &amp;&amp; Placement</source>
        <translation>Aussehen &amp;&amp; Platzierung</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Start color</source>
        <translation>Startfarbe</translation>
    </message>
    <message>
        <source>End color</source>
        <translation>Endfarbe</translation>
    </message>
    <message>
        <source>Sprite:</source>
        <translation>Sprite:</translation>
    </message>
    <message>
        <source>The image each particle draws</source>
        <translation>Das Bild, das jedes Partikel zeichnet</translation>
    </message>
    <message>
        <source>Color (Shape)</source>
        <translation>Farbe (Form)</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplizieren</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Fill the sprite&apos;s shape with the particle color</source>
        <translation>Die Form des Sprites mit der Partikelfarbe füllen</translation>
    </message>
    <message>
        <source>Multiply the sprite&apos;s own colors by the particle color</source>
        <translation>Die eigenen Farben des Sprites mit der Partikelfarbe multiplizieren</translation>
    </message>
    <message>
        <source>Keep the sprite&apos;s own colors; only opacity applies</source>
        <translation>Die eigenen Farben des Sprites behalten; nur die Deckkraft wirkt</translation>
    </message>
    <message>
        <source>Tint:</source>
        <translation>Tönung:</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Additive (Glow)</source>
        <translation>Addieren (Leuchten)</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Negativ multiplizieren</translation>
    </message>
    <message>
        <source>Blend:</source>
        <translation>Mischmodus:</translation>
    </message>
    <message>
        <source>Additive and Screen brighten what&apos;s behind: good for fire, sparks, and light</source>
        <translation>Addieren und Negativ multiplizieren hellen auf, was dahinter liegt: gut für Feuer, Funken und Licht</translation>
    </message>
    <message>
        <source>Random Frame</source>
        <translation>Zufälliges Bild</translation>
    </message>
    <message>
        <source>Animate Over Life</source>
        <translation>Über Lebensdauer animieren</translation>
    </message>
    <message>
        <source>Animate at FPS</source>
        <translation>Mit FPS animieren</translation>
    </message>
    <message>
        <source>Fixed Frame</source>
        <translation>Festes Bild</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>How particles use a sprite sheet&apos;s frames</source>
        <translation>Wie Partikel die Bilder eines Sprite-Sheets verwenden</translation>
    </message>
    <message>
        <source>Anim FPS:</source>
        <translation>Anim.-FPS:</translation>
    </message>
    <message>
        <source>Frame #:</source>
        <translation>Bild Nr.:</translation>
    </message>
    <message>
        <source>Streak Len:</source>
        <translation>Schlierenlänge:</translation>
    </message>
    <message>
        <source>Streak length as a multiple of particle size</source>
        <translation>Schlierenlänge als Vielfaches der Partikelgröße</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Start size</source>
        <translation>Startgröße</translation>
    </message>
    <message>
        <source>End size</source>
        <translation>Endgröße</translation>
    </message>
    <message>
        <source>Animate size</source>
        <translation>Größe animieren</translation>
    </message>
    <message>
        <source>Animate particle start and end size over time. Editing size then sets a key at the current frame.</source>
        <translation>Start- und Endgröße der Partikel über die Zeit animieren. Das Bearbeiten der Größe setzt dann einen Schlüssel im aktuellen Bild.</translation>
    </message>
    <message>
        <source>Size Var:</source>
        <translation>Größenvar.:</translation>
    </message>
    <message>
        <source>Color Var:</source>
        <translation>Farbvar.:</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Start opacity</source>
        <translation>Startdeckkraft</translation>
    </message>
    <message>
        <source>End opacity</source>
        <translation>Enddeckkraft</translation>
    </message>
    <message>
        <source>Pick spawn position on the canvas</source>
        <translation>Entstehungsposition auf der Arbeitsfläche wählen</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Spawn Area:</source>
        <translation>Quellbereich:</translation>
    </message>
    <message>
        <source>W</source>
        <translation>B</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Animate area</source>
        <translation>Bereich animieren</translation>
    </message>
    <message>
        <source>Animate the emitter&apos;s spawn width and height over time. Editing the area then sets a key at the current frame.</source>
        <translation>Breite und Höhe des Entstehungsbereichs des Emitters über die Zeit animieren. Das Bearbeiten des Bereichs setzt dann einen Schlüssel im aktuellen Bild.</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; Rendern</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Startbild</translation>
    </message>
    <message>
        <source>End frame (-1 means the emitter runs forever)</source>
        <translation>Endbild (-1 bedeutet, dass der Emitter endlos läuft)</translation>
    </message>
    <message>
        <source>Emit Rate:</source>
        <translation>Ausstoßrate:</translation>
    </message>
    <message>
        <source>Particles per frame</source>
        <translation>Partikel pro Bild</translation>
    </message>
    <message>
        <source>Burst Count:</source>
        <translation>Anzahl Stoß:</translation>
    </message>
    <message>
        <source>Particles emitted in one initial burst</source>
        <translation>Partikel, die in einem anfänglichen Stoß ausgestoßen werden</translation>
    </message>
    <message>
        <source>Max Alive:</source>
        <translation>Max. lebendig:</translation>
    </message>
    <message>
        <source>Perpetual:</source>
        <translation>Dauerhaft:</translation>
    </message>
    <message>
        <source>Pre-Warm:</source>
        <translation>Vorlauf:</translation>
    </message>
    <message>
        <source>Frames simulated before the start so the effect begins already in progress</source>
        <translation>Bilder, die vor dem Start simuliert werden, damit der Effekt schon im Gang beginnt</translation>
    </message>
    <message>
        <source>Motion &amp;&amp; Forces</source>
        <translation>Bewegung &amp;&amp; Kräfte</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message>
        <source>Minimum speed</source>
        <translation>Mindestgeschwindigkeit</translation>
    </message>
    <message>
        <source>Maximum speed</source>
        <translation>Höchstgeschwindigkeit</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Richtung:</translation>
    </message>
    <message>
        <source>Spread:</source>
        <translation>Streuung:</translation>
    </message>
    <message>
        <source>Angular spread cone around the direction</source>
        <translation>Streukegel um die Richtung</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Lebensdauer:</translation>
    </message>
    <message>
        <source>Minimum lifetime (frames)</source>
        <translation>Minimale Lebensdauer (Bilder)</translation>
    </message>
    <message>
        <source>Maximum lifetime (frames)</source>
        <translation>Maximale Lebensdauer (Bilder)</translation>
    </message>
    <message>
        <source>Gravity:</source>
        <translation>Schwerkraft:</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Wind:</source>
        <translation>Wind:</translation>
    </message>
    <message>
        <source>Drag:</source>
        <translation>Luftwiderstand:</translation>
    </message>
    <message>
        <source>Air resistance: particles ease toward a steady falling speed</source>
        <translation>Luftwiderstand: Partikel nähern sich einer gleichmäßigen Fallgeschwindigkeit an</translation>
    </message>
    <message>
        <source>Turbulence:</source>
        <translation>Turbulenz:</translation>
    </message>
    <message>
        <source>Turb Scale:</source>
        <translation>Turb.-Skalierung:</translation>
    </message>
    <message>
        <source>Turbulence noise scale</source>
        <translation>Skalierung des Turbulenzrauschens</translation>
    </message>
    <message>
        <source>Sway:</source>
        <translation>Schwanken:</translation>
    </message>
    <message>
        <source>Side-to-side drift in pixels, like falling snow or leaves</source>
        <translation>Seitliches Pendeln in Pixeln, wie fallender Schnee oder Blätter</translation>
    </message>
    <message>
        <source>Sway Speed:</source>
        <translation>Schwanktempo:</translation>
    </message>
    <message>
        <source>Sway cycles per frame</source>
        <translation>Schwankzyklen pro Bild</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Tiefe:</translation>
    </message>
    <message>
        <source>Spreads particles between near and far: far ones are smaller, slower, and fainter</source>
        <translation>Verteilt Partikel zwischen nah und fern: ferne sind kleiner, langsamer und blasser</translation>
    </message>
    <message>
        <source>Rotation &amp;&amp; Stretch</source>
        <translation>Drehung &amp;&amp; Streckung</translation>
    </message>
    <message>
        <source>Point along direction of travel</source>
        <translation>In Bewegungsrichtung ausrichten</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Drehung:</translation>
    </message>
    <message>
        <source>Rotation Var:</source>
        <translation>Drehungsvar.:</translation>
    </message>
    <message>
        <source>Random starting rotation, in degrees either way</source>
        <translation>Zufällige Anfangsdrehung, in Grad in beide Richtungen</translation>
    </message>
    <message>
        <source>Spin:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Minimum spin (degrees per frame)</source>
        <translation>Minimale Rotation (Grad pro Bild)</translation>
    </message>
    <message>
        <source>Maximum spin (degrees per frame)</source>
        <translation>Maximale Rotation (Grad pro Bild)</translation>
    </message>
    <message>
        <source>Speed Stretch:</source>
        <translation>Tempo-Streckung:</translation>
    </message>
    <message>
        <source>Lengthens fast-moving particles (motion blur look)</source>
        <translation>Verlängert schnelle Partikel (Bewegungsunschärfe-Look)</translation>
    </message>
    <message>
        <source>Over Life</source>
        <translation>Über Lebensdauer</translation>
    </message>
    <message>
        <source>How the value moves from its start to its end over each particle&apos;s life</source>
        <translation>Wie sich der Wert über die Lebensdauer jedes Partikels von seinem Start zu seinem Ende bewegt</translation>
    </message>
    <message>
        <source>Stretch:</source>
        <translation>Streckung:</translation>
    </message>
    <message>
        <source>Start width multiplier</source>
        <translation>Faktor der Anfangsbreite</translation>
    </message>
    <message>
        <source>End width multiplier</source>
        <translation>Faktor der Endbreite</translation>
    </message>
    <message>
        <source>Stretch Curve:</source>
        <translation>Streckungskurve:</translation>
    </message>
    <message>
        <source>Ground &amp;&amp; Splashes</source>
        <translation>Boden &amp;&amp; Spritzer</translation>
    </message>
    <message>
        <source>Stop particles at a ground line</source>
        <translation>Partikel an einer Bodenlinie stoppen</translation>
    </message>
    <message>
        <source>Ground Y:</source>
        <translation>Boden Y:</translation>
    </message>
    <message>
        <source>-1 is the top of the scene, 1 the bottom</source>
        <translation>-1 ist der obere Rand der Szene, 1 der untere</translation>
    </message>
    <message>
        <source>Splashes:</source>
        <translation>Spritzer:</translation>
    </message>
    <message>
        <source>Droplets thrown up where each particle lands</source>
        <translation>Tröpfchen, die dort aufspritzen, wo ein Partikel landet</translation>
    </message>
    <message>
        <source>Splash Size:</source>
        <translation>Spritzergröße:</translation>
    </message>
    <message>
        <source>Cartoon Merge</source>
        <translation>Cartoon-Verschmelzung</translation>
    </message>
    <message>
        <source>Merge into one shape with outline</source>
        <translation>Zu einer Form mit Kontur verschmelzen</translation>
    </message>
    <message>
        <source>Overlapping particles fuse into a solid, outlined blob: cartoon smoke and clouds</source>
        <translation>Überlappende Partikel verschmelzen zu einem festen, umrandeten Klecks: Cartoon-Rauch und -Wolken</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Schwellenwert:</translation>
    </message>
    <message>
        <source>Lower values make fatter, more joined shapes</source>
        <translation>Niedrigere Werte ergeben dickere, stärker verbundene Formen</translation>
    </message>
    <message>
        <source>Edge Softness:</source>
        <translation>Kantenweichheit:</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Kontur:</translation>
    </message>
    <message>
        <source>Outline width in pixels</source>
        <translation>Konturbreite in Pixeln</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Konturfarbe:</translation>
    </message>
    <message>
        <source>Shade:</source>
        <translation>Schattierung:</translation>
    </message>
    <message>
        <source>Darkens the side away from the light for a cel-shaded look</source>
        <translation>Dunkelt die dem Licht abgewandte Seite ab, für einen Cel-Shading-Look</translation>
    </message>
    <message>
        <source>Shade Offset:</source>
        <translation>Schattierungsversatz:</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteCombo</name>
    <message>
        <source>%1 (in project)</source>
        <translation>%1 (im Projekt)</translation>
    </message>
    <message>
        <source>(Missing sprite)</source>
        <translation>(Sprite fehlt)</translation>
    </message>
    <message>
        <source>Import Image...</source>
        <translation>Bild importieren...</translation>
    </message>
    <message>
        <source>Delete From My Sprites...</source>
        <translation>Aus „Meine Sprites“ löschen...</translation>
    </message>
    <message>
        <source>Save To My Sprites</source>
        <translation>In „Meine Sprites“ speichern</translation>
    </message>
    <message>
        <source>Delete Sprite</source>
        <translation>Sprite löschen</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your sprites? Effects using it in other projects keep their embedded copy once those projects are saved.</source>
        <translation>„%1“ aus Ihren Sprites löschen? Effekte in anderen Projekten, die es verwenden, behalten ihre eingebettete Kopie, sobald diese Projekte gespeichert werden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted from My Sprites: its file could not be removed.</source>
        <translation>„%1“ konnte nicht aus „Meine Sprites“ gelöscht werden: seine Datei konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>Das Sprite konnte nicht in „Meine Sprites“ gespeichert werden.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteImportDialog</name>
    <message>
        <source>Import Particle Sprite</source>
        <translation>Partikel-Sprite importieren</translation>
    </message>
    <message>
        <source>Choose Image...</source>
        <translation>Bild wählen...</translation>
    </message>
    <message>
        <source>No image selected</source>
        <translation>Kein Bild ausgewählt</translation>
    </message>
    <message>
        <source>PNG with transparency works best</source>
        <translation>PNG mit Transparenz funktioniert am besten</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Columns and rows when the image is a sheet of several sprites</source>
        <translation>Spalten und Zeilen, wenn das Bild ein Bogen aus mehreren Sprites ist</translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation>Raster:</translation>
    </message>
    <message>
        <source>How many cells of the grid are used (for sheets with empty cells at the end)</source>
        <translation>Wie viele Zellen des Rasters verwendet werden (für Bögen mit leeren Zellen am Ende)</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Frames are an animation (flipbook)</source>
        <translation>Bilder sind eine Animation (Daumenkino)</translation>
    </message>
    <message>
        <source>Off: each particle picks a random frame. On: frames play in order.</source>
        <translation>Aus: jedes Partikel wählt ein zufälliges Bild. An: die Bilder laufen der Reihe nach ab.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Choose Sprite Image</source>
        <translation>Sprite-Bild wählen</translation>
    </message>
    <message>
        <source>Images (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Bilder (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>That image could not be opened.</source>
        <translation>Dieses Bild konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>My Sprite</source>
        <translation>Mein Sprite</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>Das Sprite konnte nicht in „Meine Sprites“ gespeichert werden.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSprites</name>
    <message>
        <source>The sprite set has no picture.</source>
        <translation>Das Sprite-Set hat kein Bild.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The sprite set is not loaded.</source>
        <translation>Das Sprite-Set ist nicht geladen.</translation>
    </message>
</context>
<context>
    <name>PhysicsExplosionWidget</name>
    <message>
        <source>Remove explosion</source>
        <translation>Explosion entfernen</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Blast position on the scene</source>
        <translation>Position der Explosion in der Szene</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Kraft</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Full-strength blast radius relative to scene size.</source>
        <translation>Radius der vollen Explosionsstärke, relativ zur Szenengröße.</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Abfall</translation>
    </message>
    <message>
        <source>Soft falloff distance beyond the radius.</source>
        <translation>Weicher Abfall über den Radius hinaus.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Timeline frame when the explosion triggers</source>
        <translation>Zeitleistenbild, in dem die Explosion ausgelöst wird</translation>
    </message>
    <message>
        <source>Explosion %1</source>
        <translation>Explosion %1</translation>
    </message>
</context>
<context>
    <name>PhysicsPreviewDialog</name>
    <message>
        <source>Physics Preview</source>
        <translation>Physikvorschau</translation>
    </message>
    <message>
        <source>Preview bakes simulated frames into a temporary timeline state.
Apply keeps it; Cancel restores the original scene.</source>
        <translation>Die Vorschau backt simulierte Bilder in einen vorübergehenden Zustand der Zeitleiste.
„Anwenden“ behält ihn bei; „Abbrechen“ stellt die ursprüngliche Szene wieder her.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Abspielen/Pause</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Simulating physics frames…</source>
        <translation>Physikbilder werden simuliert …</translation>
    </message>
    <message>
        <source>The preview stopped before its end.</source>
        <translation>Die Vorschau wurde vor dem Ende abgebrochen.</translation>
    </message>
</context>
<context>
    <name>PixelateFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Blockgröße</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Hartes Alpha</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Jeder Block ist ganz deckend oder verborgen – keine halbtransparenten Pixel.</translation>
    </message>
</context>
<context>
    <name>PixelateSceneFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Verpixeln</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Blockgröße</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Hartes Alpha</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Jeder Block ist ganz deckend oder verborgen – keine halbtransparenten Pixel.</translation>
    </message>
</context>
<context>
    <name>ProjectSave</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 ist ein Ordner.</translation>
    </message>
    <message>
        <source>No temporary file can be created in the folder %1 (%2).</source>
        <translation>Im Ordner %1 kann keine temporäre Datei erstellt werden (%2).</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1 (%2).</source>
        <translation>Die Datei konnte im Ordner %1 nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>The file could not replace %1 (%2).</source>
        <translation>Die Datei konnte %1 nicht ersetzen (%2).</translation>
    </message>
    <message>
        <source>The stop-motion and motion-path sections could not be written.</source>
        <translation>Die Abschnitte für Stop-Motion und Bewegungspfade konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The scene document could not be written.</source>
        <translation>Das Szenendokument konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The scene is too large to be saved: its document of %1 MB is more than a project file can hold.</source>
        <translation>Die Szene ist zu groß zum Speichern: Ihr Dokument von %1 MB ist größer, als eine Projektdatei fassen kann.</translation>
    </message>
</context>
<context>
    <name>Properties</name>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Ancestor</source>
        <translation>Vorfahr</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Move the figure on the stage to test these settings. Does not change keys. Escape turns it off.</source>
        <translation>Bewegen Sie die Figur auf der Bühne, um diese Einstellungen zu testen. Ändert keine Schlüssel. Escape schaltet es aus.</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aussehen</translation>
    </message>
    <message>
        <source>Index: Next</source>
        <translation>Index: Nächstes</translation>
    </message>
    <message>
        <source>Index: %1</source>
        <translation>Index: %1</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message numerus="yes">
        <source>%n more…</source>
        <translation>
            <numerusform>%n weiteres…</numerusform>
            <numerusform>%n weitere…</numerusform>
        </translation>
    </message>
    <message>
        <source>Morphs</source>
        <translation>Morphs</translation>
    </message>
    <message>
        <source>Thickness: </source>
        <translation>Dicke: </translation>
    </message>
    <message>
        <source>Opacity: </source>
        <translation>Deckkraft: </translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Skalierung:</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>Adjust Handles</source>
        <translation>Griffe anpassen</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>V spiegeln</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>H spiegeln</translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Farbe: </translation>
    </message>
    <message>
        <source>Open the figure color popup.</source>
        <translation>Farbwähler für die Figurenfarbe öffnen.</translation>
    </message>
    <message>
        <source>Figure color</source>
        <translation>Figurenfarbe</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>Choose Image</source>
        <translation>Bild wählen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Open the scene background color popup.</source>
        <translation>Farbwähler für die Hintergrundfarbe der Szene öffnen.</translation>
    </message>
    <message>
        <source>Scene color</source>
        <translation>Szenenfarbe</translation>
    </message>
    <message>
        <source>Segment Color</source>
        <translation>Segmentfarbe</translation>
    </message>
    <message>
        <source>Change Sement Color (E)</source>
        <translation>Segmentfarbe ändern (E)</translation>
    </message>
    <message>
        <source>Open the segment color popup.</source>
        <translation>Farbwähler für die Segmentfarbe öffnen.</translation>
    </message>
    <message>
        <source>Segment color</source>
        <translation>Segmentfarbe</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Set Gradient Color (Shift+E)</source>
        <translation>Verlaufsfarbe festlegen (Umschalt+E)</translation>
    </message>
    <message>
        <source>Open the polyfill color popup.</source>
        <translation>Farbwähler für die Polygonfüllungsfarbe öffnen.</translation>
    </message>
    <message>
        <source>Polyfill color</source>
        <translation>Polygonfüllungsfarbe</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Tweening</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Add Frames: </source>
        <translation>Bilder hinzufügen: </translation>
    </message>
    <message>
        <source>Interpolation: </source>
        <translation>Interpolation: </translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Gefüllt</translation>
    </message>
    <message>
        <source>Filled (P)</source>
        <translation>Gefüllt (P)</translation>
    </message>
    <message>
        <source>Fill Color: </source>
        <translation>Füllfarbe: </translation>
    </message>
    <message>
        <source>Open the fill color popup.</source>
        <translation>Farbwähler für die Füllfarbe öffnen.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message>
        <source>Close stroke along the ink ribbon</source>
        <translation>Strich entlang des Tintenbands schließen</translation>
    </message>
    <message>
        <source>Stroke corner join style</source>
        <translation>Art der Eckverbindung des Strichs</translation>
    </message>
    <message>
        <source>Stroke corner join</source>
        <translation>Eckverbindung des Strichs</translation>
    </message>
    <message>
        <source>Round, square, or flat line end cap</source>
        <translation>Runde, quadratische oder flache Linienkappe</translation>
    </message>
    <message>
        <source>Segment end cap</source>
        <translation>Segment-Endkappe</translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Index: </translation>
    </message>
    <message>
        <source>0 is Next. 1 is the first frame. Q and W still step through frames.</source>
        <translation>0 ist „Nächstes“. 1 ist das erste Bild. Mit Q und W blättern Sie weiterhin durch die Bilder.</translation>
    </message>
    <message>
        <source>Blend frames</source>
        <translation>Bilder überblenden</translation>
    </message>
    <message>
        <source>Deform between this clip&apos;s pinned frames using the key&apos;s tween. Hold tweens stay on the first frame.</source>
        <translation>Zwischen den angehefteten Bildern dieses Clips mit der Interpolation des Schlüssels verformen. Gehaltene Interpolationen bleiben auf dem ersten Bild.</translation>
    </message>
    <message>
        <source>Line bend style</source>
        <translation>Biegungsstil der Linie</translation>
    </message>
    <message>
        <source>Draw Order: </source>
        <translation>Zeichenreihenfolge: </translation>
    </message>
    <message>
        <source>Pose</source>
        <translation>Pose</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statisch</translation>
    </message>
    <message>
        <source>Set Segment Static (O)</source>
        <translation>Segment statisch setzen (O)</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Intelligent</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Anker</translation>
    </message>
    <message>
        <source>Set Segment as IK Anchor (Alt + A)</source>
        <translation>Segment als IK-Anker setzen (Alt + A)</translation>
    </message>
    <message>
        <source>Fixed Angle</source>
        <translation>Fester Winkel</translation>
    </message>
    <message>
        <source>Keep angle during IK</source>
        <translation>Winkel bei IK beibehalten</translation>
    </message>
    <message>
        <source>Don&apos;t Rotate Children</source>
        <translation>Kinder nicht drehen</translation>
    </message>
    <message>
        <source>Children keep their orientation</source>
        <translation>Kinder behalten ihre Ausrichtung</translation>
    </message>
    <message>
        <source>Look target</source>
        <translation>Blickziel</translation>
    </message>
    <message>
        <source>This helper moves when the clip&apos;s look pad is dragged. Put it on the zero-thickness bone that parents the pupil.</source>
        <translation>Dieser Helfer bewegt sich, wenn das Blickfeld des Clips gezogen wird. Setzen Sie ihn auf den Knochen mit Dicke null, dem die Pupille untergeordnet ist.</translation>
    </message>
    <message>
        <source>Deform</source>
        <translation>Verformen</translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Anfang: </translation>
    </message>
    <message>
        <source>Middle: </source>
        <translation>Mitte: </translation>
    </message>
    <message>
        <source>End: </source>
        <translation>Ende: </translation>
    </message>
    <message>
        <source>Squash and Stretch</source>
        <translation>Stauchen und Strecken</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Gummi</translation>
    </message>
    <message>
        <source>Rubber Bend: </source>
        <translation>Gummibiegung: </translation>
    </message>
    <message>
        <source>Clipping</source>
        <translation>Beschneiden</translation>
    </message>
    <message>
        <source>Clip to Segment</source>
        <translation>Auf Segment beschneiden</translation>
    </message>
    <message>
        <source>Clip this segment to a another. Ancestor uses the nearest Clip Region. A chosen segment uses that shape, including a sibling.</source>
        <translation>Dieses Segment auf ein anderes beschneiden. „Vorfahr“ verwendet die nächste Beschneidungsregion. Ein gewähltes Segment verwendet dessen Form, auch ein Geschwistersegment.</translation>
    </message>
    <message>
        <source>Ancestor follows the nearest Clip Region up the chain. Choose a segment to clip to that shape instead.</source>
        <translation>„Vorfahr“ folgt der nächsten Beschneidungsregion die Kette hinauf. Wählen Sie ein Segment, um stattdessen auf dessen Form zu beschneiden.</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Klicken Sie auf ein Segment der Figur.</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Ziel:</translation>
    </message>
    <message>
        <source>Draw Over</source>
        <translation>Darüber zeichnen</translation>
    </message>
    <message>
        <source>Paint over this clip&apos;s clipped children</source>
        <translation>Über die beschnittenen Kinder dieses Clips malen</translation>
    </message>
    <message>
        <source>Ignore Fill Only</source>
        <translation>„Nur Füllung“ ignorieren</translation>
    </message>
    <message>
        <source>Draw over this clip region&apos;s outline. Fill only keeps that outline on top of other clipped segments.</source>
        <translation>Über die Kontur dieser Beschneidungsregion zeichnen. „Nur Füllung“ hält diese Kontur über anderen beschnittenen Segmenten.</translation>
    </message>
    <message>
        <source>Clip Region</source>
        <translation>Beschneidungsregion</translation>
    </message>
    <message>
        <source>Use this segment&apos;s geometry to clip descendants that have &apos;Clip to Parent&apos; enabled</source>
        <translation>Die Geometrie dieses Segments zum Beschneiden von Nachkommen verwenden, bei denen „Auf Elternteil beschneiden“ aktiviert ist</translation>
    </message>
    <message>
        <source>Mask only</source>
        <translation>Nur Maske</translation>
    </message>
    <message>
        <source>Keep this Clip Region as a window and don&apos;t draw it</source>
        <translation>Diese Beschneidungsregion als Fenster behalten und nicht zeichnen</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Voll</translation>
    </message>
    <message>
        <source>Fill only</source>
        <translation>Nur Füllung</translation>
    </message>
    <message>
        <source>Clip mask mode</source>
        <translation>Modus der Beschneidungsmaske</translation>
    </message>
    <message>
        <source>Full: clip to fill and outline (children may cover the outline).</source>
        <translation>Voll: auf Füllung und Kontur beschneiden (Kinder können die Kontur verdecken).</translation>
    </message>
    <message>
        <source>Fill only: clip to the fill interior and keep the outline on top of clipped children.</source>
        <translation>Nur Füllung: auf das Innere der Füllung beschneiden und die Kontur über beschnittenen Kindern halten.</translation>
    </message>
    <message>
        <source>Clip Mask:</source>
        <translation>Schnittmaske:</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamik</translation>
    </message>
    <message>
        <source>Secondary motion from the rest of the figure. Enable on each bone in a ponytail, tail, or grass chain.</source>
        <translation>Sekundärbewegung aus dem Rest der Figur. Bei jedem Knochen einer Pferdeschwanz-, Schwanz- oder Grashalmkette aktivieren.</translation>
    </message>
    <message>
        <source>How planted the bone is. Higher stays with the pose; lower flops more.</source>
        <translation>Wie fest der Knochen verankert ist. Höher bleibt bei der Pose; niedriger schlackert mehr.</translation>
    </message>
    <message>
        <source>How strongly it pulls back to the posed angle.</source>
        <translation>Wie stark er zum gestellten Winkel zurückzieht.</translation>
    </message>
    <message>
        <source>Weight: </source>
        <translation>Gewicht: </translation>
    </message>
    <message>
        <source>Tension: </source>
        <translation>Spannung: </translation>
    </message>
    <message>
        <source>Damping: </source>
        <translation>Dämpfung: </translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Live-Vorschau</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Kontur</translation>
    </message>
    <message>
        <source>Open the polyfill outline color popup.</source>
        <translation>Farbwähler für die Konturfarbe der Polygonfüllung öffnen.</translation>
    </message>
    <message>
        <source>Polyfill outline color</source>
        <translation>Konturfarbe der Polygonfüllung</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Breite: </translation>
    </message>
    <message>
        <source>Open the outline color popup.</source>
        <translation>Farbwähler für die Konturfarbe öffnen.</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Konturfarbe</translation>
    </message>
    <message>
        <source>Sketch and Boil</source>
        <translation>Skizze und Flirren</translation>
    </message>
    <message>
        <source>Boil</source>
        <translation>Flirren</translation>
    </message>
    <message>
        <source>Boil pose hold frame count</source>
        <translation>Gehaltene Bilder je Flirr-Pose</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>Halten:</translation>
    </message>
    <message>
        <source>Amount: </source>
        <translation>Stärke: </translation>
    </message>
    <message>
        <source>Open the Morphs panel</source>
        <translation>Morph-Bedienfeld öffnen</translation>
    </message>
    <message>
        <source>Point the pupil. The pad matches the eye. Up looks up.</source>
        <translation>Die Pupille ausrichten. Das Feld entspricht dem Auge. Oben blickt nach oben.</translation>
    </message>
    <message>
        <source>Open the Morphs panel to reach the rest</source>
        <translation>Morph-Bedienfeld öffnen, um die übrigen zu erreichen</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Winkel:</translation>
    </message>
    <message>
        <source>Set selected figure X position</source>
        <translation>X-Position der ausgewählten Figur festlegen</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>X-Position</translation>
    </message>
    <message>
        <source>Set selected figure Y position</source>
        <translation>Y-Position der ausgewählten Figur festlegen</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Y-Position</translation>
    </message>
    <message>
        <source>Set selected segment length</source>
        <translation>Länge des ausgewählten Segments festlegen</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Set selected segment angle</source>
        <translation>Winkel des ausgewählten Segments festlegen</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Morph-Bedienfeld</translation>
    </message>
    <message>
        <source>Shapes this drawing can blend into — the poses rigging can&apos;t reach</source>
        <translation>Formen, in die diese Zeichnung überblenden kann – die Posen, die das Rigging nicht erreicht</translation>
    </message>
    <message>
        <source>Show scene context</source>
        <translation>Szenenkontext zeigen</translation>
    </message>
    <message>
        <source>Dim parent scene while editing clip</source>
        <translation>Übergeordnete Szene beim Bearbeiten des Clips abblenden</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Scene context opacity</source>
        <translation>Deckkraft des Szenenkontexts</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Physik</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Eigenschaften-Bedienfeld</translation>
    </message>
    <message>
        <source>Property editors for the current frame, figure, segment, text, and effects.</source>
        <translation>Eigenschaftseditoren für das aktuelle Bild, die Figur, das Segment, Text und Effekte.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Ebene</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Scene, layer, or wind</source>
        <translation>Szene, Ebene oder Wind</translation>
    </message>
    <message>
        <source>Stack blend:</source>
        <translation>Stapel-Mischung:</translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Strich: </translation>
    </message>
    <message>
        <source>In Place</source>
        <translation>An Ort und Stelle</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>In place or insert physics frames</source>
        <translation>Physikbilder an Ort und Stelle oder eingefügt</translation>
    </message>
    <message>
        <source>Physics mode</source>
        <translation>Physikmodus</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Bilder:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Run physics preview</source>
        <translation>Physikvorschau ausführen</translation>
    </message>
    <message>
        <source>Live physics</source>
        <translation>Live-Physik</translation>
    </message>
    <message>
        <source>Live physics overlay on timeline</source>
        <translation>Live-Physik-Overlay auf der Zeitleiste</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>Backen</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Live-Physik oder Vorschau-Einfügung backen</translation>
    </message>
    <message>
        <source>Entire scene</source>
        <translation>Ganze Szene</translation>
    </message>
    <message>
        <source>Simulate entire scene timeline</source>
        <translation>Gesamte Zeitleiste der Szene simulieren</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Collide with world bounds</source>
        <translation>Mit Weltgrenzen kollidieren</translation>
    </message>
    <message>
        <source>Collide with canvas bounds</source>
        <translation>Mit Grenzen der Arbeitsfläche kollidieren</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Schwerkraft</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Gravity direction in degrees (90 = down).</source>
        <translation>Richtung der Schwerkraft in Grad (90 = nach unten).</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Scene gravity strength (1 = default)</source>
        <translation>Stärke der Szenenschwerkraft (1 = Standard)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Enable physics for this figure</source>
        <translation>Physik für diese Figur aktivieren</translation>
    </message>
    <message>
        <source>Body type:</source>
        <translation>Körpertyp:</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>Kinematic</source>
        <translation>Kinematisch</translation>
    </message>
    <message>
        <source>Bounce</source>
        <translation>Abprall</translation>
    </message>
    <message>
        <source>Bounciness (restitution). Increase this to get higher rebounds.</source>
        <translation>Sprungkraft (Restitution). Erhöhen Sie den Wert für höhere Rückpralle.</translation>
    </message>
    <message>
        <source>Main bounce control.</source>
        <translation>Hauptregler für den Abprall.</translation>
    </message>
    <message>
        <source>Friction</source>
        <translation>Reibung</translation>
    </message>
    <message>
        <source>Surface friction, 0–1.</source>
        <translation>Oberflächenreibung, 0–1.</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Gewicht</translation>
    </message>
    <message>
        <source>Figure density (affects mass)</source>
        <translation>Dichte der Figur (beeinflusst die Masse)</translation>
    </message>
    <message>
        <source>Ragdoll</source>
        <translation>Gliederpuppe</translation>
    </message>
    <message>
        <source>Ragdoll amount (divided figure with joints), 0–100.</source>
        <translation>Gliederpuppen-Anteil (geteilte Figur mit Gelenken), 0–100.</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Polsterung</translation>
    </message>
    <message>
        <source>Adjust collision bounds padding</source>
        <translation>Polsterung der Kollisionsgrenzen anpassen</translation>
    </message>
    <message>
        <source>Air Drag</source>
        <translation>Luftwiderstand</translation>
    </message>
    <message>
        <source>Linear damping (air resistance).</source>
        <translation>Lineare Dämpfung (Luftwiderstand).</translation>
    </message>
    <message>
        <source>Spin Drag</source>
        <translation>Drehwiderstand</translation>
    </message>
    <message>
        <source>Angular damping (spin resistance).</source>
        <translation>Winkeldämpfung (Drehwiderstand).</translation>
    </message>
    <message>
        <source>Figure gravity scale (0 = none)</source>
        <translation>Schwerkraftfaktor der Figur (0 = keine)</translation>
    </message>
    <message>
        <source>Lock rotation</source>
        <translation>Drehung sperren</translation>
    </message>
    <message>
        <source>Pinned (hinged at origin)</source>
        <translation>Angeheftet (am Ursprung gelagert)</translation>
    </message>
    <message>
        <source>Sleep until touched</source>
        <translation>Schlafen bis zur Berührung</translation>
    </message>
    <message>
        <source>Allow figure to sleep at rest</source>
        <translation>Figur in Ruhe schlafen lassen</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Motor</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Motor speed in degrees per second.</source>
        <translation>Motorgeschwindigkeit in Grad pro Sekunde.</translation>
    </message>
    <message>
        <source>Torque</source>
        <translation>Drehmoment</translation>
    </message>
    <message>
        <source>Initial State</source>
        <translation>Anfangszustand</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Geschwindigkeit X</translation>
    </message>
    <message>
        <source>Starting horizontal speed in pixels per second.</source>
        <translation>Horizontale Anfangsgeschwindigkeit in Pixeln pro Sekunde.</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Geschwindigkeit Y</translation>
    </message>
    <message>
        <source>Starting vertical speed in pixels per second.</source>
        <translation>Vertikale Anfangsgeschwindigkeit in Pixeln pro Sekunde.</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Starting spin in degrees per second.</source>
        <translation>Anfangsrotation in Grad pro Sekunde.</translation>
    </message>
    <message>
        <source>Explosions</source>
        <translation>Explosionen</translation>
    </message>
    <message>
        <source>Add explosion</source>
        <translation>Explosion hinzufügen</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Factor: </source>
        <translation>Faktor: </translation>
    </message>
    <message>
        <source>This particle system was created at frame %1. Removing it now deletes the entire system, not just its effect at the current frame.

To stop new particles from spawning here without deleting the system, set its &quot;End Frame&quot; property instead.

Remove the entire particle system anyway?</source>
        <translation>Dieses Partikelsystem wurde in Bild %1 erstellt. Wenn Sie es jetzt entfernen, wird das gesamte System gelöscht, nicht nur seine Wirkung im aktuellen Bild.

Um hier keine neuen Partikel mehr entstehen zu lassen, ohne das System zu löschen, setzen Sie stattdessen seine Eigenschaft „Endbild“.

Das gesamte Partikelsystem trotzdem entfernen?</translation>
    </message>
    <message>
        <source>Remove Particle System</source>
        <translation>Partikelsystem entfernen</translation>
    </message>
    <message>
        <source>Wind Dynamics</source>
        <translation>Winddynamik</translation>
    </message>
    <message>
        <source>Scene wind for bones with Dynamics enabled. Does not affect rigid-body physics.</source>
        <translation>Szenenwind für Knochen mit aktivierter Dynamik. Wirkt nicht auf Starrkörperphysik.</translation>
    </message>
    <message>
        <source>Base wind direction (0 = right, 90 = down). Turbulence wanders around this.</source>
        <translation>Grundrichtung des Windes (0 = rechts, 90 = unten). Die Turbulenz schwankt um diese Richtung.</translation>
    </message>
    <message>
        <source>How hard the wind blows. Dynamic bones lean into this; 0 is off.</source>
        <translation>Wie stark der Wind weht. Dynamische Knochen neigen sich hinein; 0 ist aus.</translation>
    </message>
    <message>
        <source>Turbulence</source>
        <translation>Turbulenz</translation>
    </message>
    <message>
        <source>How much the wind gusts and wanders around the set direction.</source>
        <translation>Wie stark der Wind in Böen um die eingestellte Richtung schwankt.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Custom Label</source>
        <translation>Eigene Beschriftung</translation>
    </message>
    <message>
        <source>No sound selected</source>
        <translation>Kein Ton ausgewählt</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Verzögerung</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Rückkopplung</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mischung</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Hall</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Decay</source>
        <translation>Abklingen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Beneath</source>
        <translation>Darunter</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Darüber</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Farbe auswählen</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Vertical Flipped</source>
        <translation>Vertikal gespiegelt</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Flipped</source>
        <translation>Horizontal gespiegelt</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Radial Flipped</source>
        <translation>Radial gespiegelt</translation>
    </message>
    <message>
        <source>Bake writes what live physics shows: switch on Live physics first</source>
        <translation>Backen schreibt, was die Live-Physik zeigt: zuerst Live-Physik einschalten</translation>
    </message>
</context>
<context>
    <name>PsdFrameGroupDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Import drawings</source>
        <translation>Zeichnungen importieren</translation>
    </message>
    <message>
        <source>A set of drawings can become frames of one clip, so a mouth or an eye can change shape without jumping.</source>
        <translation>Eine Gruppe von Zeichnungen kann zu Bildern eines Clips werden, damit ein Mund oder ein Auge seine Form ändern kann, ohne zu springen.</translation>
    </message>
    <message>
        <source>1 drawing</source>
        <translation>1 Zeichnung</translation>
    </message>
    <message>
        <source>%1 drawings</source>
        <translation>%1 Zeichnungen</translation>
    </message>
    <message>
        <source>%1, folder is hidden</source>
        <translation>%1, Ordner ist ausgeblendet</translation>
    </message>
    <message>
        <source>As frames</source>
        <translation>Als Bilder</translation>
    </message>
    <message>
        <source>As parts</source>
        <translation>Als Teile</translation>
    </message>
    <message>
        <source>Also in this file</source>
        <translation>Außerdem in dieser Datei</translation>
    </message>
    <message>
        <source>These have nothing to decide. Each one comes in as its own clip.</source>
        <translation>Hier gibt es nichts zu entscheiden. Jede kommt als eigener Clip herein.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>One clip, in this order. Drag to reorder.</source>
        <translation>Ein Clip, in dieser Reihenfolge. Ziehen zum Umsortieren.</translation>
    </message>
    <message>
        <source>Each visible drawing becomes its own clip.</source>
        <translation>Jede sichtbare Zeichnung wird zu einem eigenen Clip.</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Ausgelassen</translation>
    </message>
    <message>
        <source>%1 (%2 frames)</source>
        <translation>%1 (%2 Bilder)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1. 1 other drawing stays separate.</source>
        <translation>%1. 1 weitere Zeichnung bleibt getrennt.</translation>
    </message>
    <message>
        <source>%1. %2 other drawings stay separate.</source>
        <translation>%1. %2 weitere Zeichnungen bleiben getrennt.</translation>
    </message>
    <message>
        <source>Nothing visible will be imported. Hidden drawings stay out unless their folder is set to frames.</source>
        <translation>Nichts Sichtbares wird importiert. Ausgeblendete Zeichnungen bleiben draußen, außer ihr Ordner ist auf Bilder gesetzt.</translation>
    </message>
    <message>
        <source>The drawing comes in as its own clip.</source>
        <translation>Die Zeichnung kommt als eigener Clip herein.</translation>
    </message>
    <message>
        <source>All %1 drawings come in as their own clips.</source>
        <translation>Alle %1 Zeichnungen kommen als eigene Clips herein.</translation>
    </message>
</context>
<context>
    <name>PsdImport</name>
    <message>
        <source>The Photoshop file could not be opened.</source>
        <translation>Die Photoshop-Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The Photoshop file could not be read.</source>
        <translation>Die Photoshop-Datei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This Photoshop file uses a color mode Vellumkin cannot import.
Supported modes are RGB and grayscale, at 8, 16, or 32 bits.</source>
        <translation>Diese Photoshop-Datei verwendet einen Farbmodus, den Vellumkin nicht importieren kann.
Unterstützt werden RGB und Graustufen mit 8, 16 oder 32 Bit.</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Diese Photoshop-Datei enthält keine sichtbaren Bildebenen zum Importieren.</translation>
    </message>
    <message>
        <source>The Photoshop file is damaged: none of its layers could be read.</source>
        <translation>Die Photoshop-Datei ist beschädigt: Keine ihrer Ebenen konnte gelesen werden.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Leere Bilder hinzufügen</translation>
    </message>
    <message>
        <source>Brush %1</source>
        <translation>Pinsel %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Tinte</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rot</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>gelb</translation>
    </message>
    <message>
        <source>lime</source>
        <translation>gelbgrün</translation>
    </message>
    <message>
        <source>green</source>
        <translation>grün</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>blaugrün</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>blau</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violett</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rosa</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Light gray</source>
        <translation>Hellgrau</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Dark gray</source>
        <translation>Dunkelgrau</translation>
    </message>
    <message>
        <source>Near black</source>
        <translation>Fast schwarz</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>braun</translation>
    </message>
    <message>
        <source>light %1</source>
        <translation>hell%1</translation>
    </message>
    <message>
        <source>dark %1</source>
        <translation>dunkel%1</translation>
    </message>
    <message>
        <source>%1 gradient</source>
        <translation>%1-Verlauf</translation>
    </message>
    <message>
        <source>This will affect any segments that use this image id across all frames.
Do you want to continue?</source>
        <translation>Dies wirkt sich auf alle Segmente aus, die diese Bild-ID in allen Bildern verwenden.
Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>These files could not be added as pictures:
%1</source>
        <translation>Diese Dateien konnten nicht als Bilder hinzugefügt werden:
%1</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>Keine Dateien ausgewählt.</translation>
    </message>
    <message>
        <source>This action has no motion to place.</source>
        <translation>Diese Aktion enthält keine Bewegung zum Platzieren.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before placing an action.</source>
        <translation>Stoppen Sie die Zeitleistenaufnahme, bevor Sie eine Aktion platzieren.</translation>
    </message>
    <message>
        <source>Stop playback before placing an action.</source>
        <translation>Stoppen Sie die Wiedergabe, bevor Sie eine Aktion platzieren.</translation>
    </message>
    <message>
        <source>There is no layer to draw on.</source>
        <translation>Es gibt keine Ebene zum Zeichnen.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Diese Ebene ist gesperrt.</translation>
    </message>
    <message>
        <source>The playhead has no frame to draw on.</source>
        <translation>Der Abspielkopf steht auf keinem Bild, auf das gezeichnet werden kann.</translation>
    </message>
    <message>
        <source>Save action</source>
        <translation>Aktion speichern</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Name der Aktion</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Ganzer Körper</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Oberkörper</translation>
    </message>
    <message>
        <source>Upper body keeps the head, torso, and arms. The legs and the figure&apos;s travel are left unchanged.</source>
        <translation>„Oberkörper“ behält Kopf, Rumpf und Arme. Die Beine und die Fortbewegung der Figur bleiben unverändert.</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Körper</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Schleife</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Kamera %1</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Stop is before the current frame.</source>
        <translation>Der Stopp liegt vor dem aktuellen Bild.</translation>
    </message>
    <message>
        <source>Joining permanently merges these two figures into one and renumbers segment IDs. Figure effects on the merged figure move onto the surviving figure. If either figure is tweened on other keyframes, the tween may no longer line up afterward.</source>
        <translation>Das Verbinden verschmilzt diese beiden Figuren dauerhaft zu einer und nummeriert die Segment-IDs neu. Figureneffekte der verschmolzenen Figur gehen auf die verbleibende Figur über. Wenn eine der Figuren auf anderen Schlüsselbildern interpoliert wird, passt die Interpolation danach möglicherweise nicht mehr.</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>Fortfahren?</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Figuren verbinden</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Ebene 1</translation>
    </message>
    <message>
        <source>Updating Thumbnails</source>
        <translation>Miniaturen werden aktualisiert</translation>
    </message>
    <message>
        <source>Can&apos;t Edit on a Tween Frame</source>
        <translation>Bearbeiten auf einem Zwischenbild nicht möglich</translation>
    </message>
    <message>
        <source>This action isn&apos;t available while the playhead is on a tween frame.
Navigate to a keyframe to make changes.</source>
        <translation>Diese Aktion ist nicht verfügbar, solange der Abspielkopf auf einem Zwischenbild steht.
Gehen Sie zu einem Schlüsselbild, um Änderungen vorzunehmen.</translation>
    </message>
    <message>
        <source>Select an image or clip segment to use the Bone tool.</source>
        <translation>Wählen Sie ein Bild- oder Clip-Segment aus, um das Knochenwerkzeug zu verwenden.</translation>
    </message>
    <message>
        <source>Bone Tool</source>
        <translation>Knochenwerkzeug</translation>
    </message>
    <message>
        <source>Select an image or clip segment before using the Bone tool.</source>
        <translation>Wählen Sie ein Bild- oder Clip-Segment aus, bevor Sie das Knochenwerkzeug verwenden.</translation>
    </message>
    <message>
        <source>Can&apos;t Add or Erase Strokes on a Morph</source>
        <translation>Striche auf einem Morph können nicht hinzugefügt oder radiert werden</translation>
    </message>
    <message>
        <source>A morph is a reshape of the drawing that&apos;s already there, so adding or erasing strokes isn&apos;t available while a slider is off rest.

Return every morph to 0 to edit the drawing, or %1 a stroke with Draw or Blob to replace it.</source>
        <translation>Ein Morph ist eine Umformung der bereits vorhandenen Zeichnung; solange ein Regler nicht in Ruhestellung ist, können daher keine Striche hinzugefügt oder radiert werden.

Setzen Sie jeden Morph auf 0, um die Zeichnung zu bearbeiten, oder ersetzen Sie einen Strich per %1 mit Zeichnen oder Tropfen.</translation>
    </message>
    <message>
        <source>Ctrl-click</source>
        <translation>Strg-Klick</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Dieser Clip ist gesperrt.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Wurzel ändern</translation>
    </message>
    <message>
        <source>Add a clip before drawing or creating segments.</source>
        <translation>Fügen Sie einen Clip hinzu, bevor Sie zeichnen oder Segmente erstellen.</translation>
    </message>
    <message>
        <source>A library item name can&apos;t be empty or contain &quot;/&quot; or &quot;..&quot;.</source>
        <translation>Der Name eines Bibliothekselements darf nicht leer sein und weder „/“ noch „..“ enthalten.</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>Die Bibliothek ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The image file is incomplete.</source>
        <translation>Die Bilddatei ist unvollständig.</translation>
    </message>
    <message>
        <source>The file is not a readable image (%1).</source>
        <translation>Die Datei ist kein lesbares Bild (%1).</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Die Bilddatei „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be read.</source>
        <translation>Die Bilddatei „%1“ kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; does not exist.</source>
        <translation>Die Bilddatei „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>„%1“ ist keine reguläre Datei.</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; is too large.</source>
        <translation>Die Bilddatei „%1“ ist zu groß.</translation>
    </message>
    <message>
        <source>The linked image file &quot;%1&quot; is missing.</source>
        <translation>Die verknüpfte Bilddatei „%1“ fehlt.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Halten</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Ease-In</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Ease-Out</translation>
    </message>
    <message>
        <source>Ease In and Out</source>
        <translation>Ease-In und -Out</translation>
    </message>
    <message>
        <source>Fast Ease In</source>
        <translation>Schnelles Ease-In</translation>
    </message>
    <message>
        <source>Fast Ease Out</source>
        <translation>Schnelles Ease-Out</translation>
    </message>
    <message>
        <source>Fast Ease In and Out</source>
        <translation>Schnelles Ease-In und -Out</translation>
    </message>
    <message>
        <source>Bounce Out</source>
        <translation>Abprallen am Ende</translation>
    </message>
    <message>
        <source>Back Out</source>
        <translation>Back-Out</translation>
    </message>
    <message>
        <source>Back In</source>
        <translation>Back-In</translation>
    </message>
    <message>
        <source>Back In and Out</source>
        <translation>Back-In und -Out</translation>
    </message>
    <message>
        <source>Elastic Out</source>
        <translation>Elastisch am Ende</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Gestuft</translation>
    </message>
    <message>
        <source>Telegraph</source>
        <translation>Telegraf</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Schütteln</translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation>Wackeln</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>L-Trigger</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>R-Trigger</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>How fast the morph moves when the key or button is pressed, and how fast it returns when released. The right end is instant.</source>
        <translation>Wie schnell sich der Morph bewegt, wenn die Taste gedrückt wird, und wie schnell er beim Loslassen zurückkehrt. Ganz rechts ist sofort.</translation>
    </message>
    <message>
        <source>16:9 Widescreen (1920×1080)</source>
        <translation>16:9 Breitbild (1920×1080)</translation>
    </message>
    <message>
        <source>9:16 Vertical (1080×1920)</source>
        <translation>9:16 Hochformat (1080×1920)</translation>
    </message>
    <message>
        <source>1:1 Square (1080×1080)</source>
        <translation>1:1 Quadrat (1080×1080)</translation>
    </message>
    <message>
        <source>4:3 Classic (1440×1080)</source>
        <translation>4:3 Klassisch (1440×1080)</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Fire &amp; Smoke</source>
        <translation>Feuer &amp; Rauch</translation>
    </message>
    <message>
        <source>Sparkle &amp; Magic</source>
        <translation>Funkeln &amp; Magie</translation>
    </message>
    <message>
        <source>Fun</source>
        <translation>Spaß</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Elektrisch</translation>
    </message>
    <message>
        <source>Pulses &amp; Glows</source>
        <translation>Pulse &amp; Leuchten</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Gamepad</translation>
    </message>
    <message>
        <source>Fill texture</source>
        <translation>Fülltextur</translation>
    </message>
    <message>
        <source>The list of custom stamps could not be saved to %1.</source>
        <translation>Die Liste eigener Stempel konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>The list of custom textures could not be saved to %1.</source>
        <translation>Die Liste eigener Texturen konnte nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Custom texture not found.</source>
        <translation>Eigene Textur nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not unregister the custom texture.</source>
        <translation>Die eigene Textur konnte nicht abgemeldet werden.</translation>
    </message>
    <message>
        <source>Add or remove favorite</source>
        <translation>Favorit hinzufügen oder entfernen</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Legacy .abr header is truncated.</source>
        <translation>Der Kopfbereich der alten .abr-Datei ist abgeschnitten.</translation>
    </message>
    <message>
        <source>Only the first %1 brushes of this file were read.</source>
        <translation>Nur die ersten %1 Pinsel dieser Datei wurden gelesen.</translation>
    </message>
    <message>
        <source>A legacy brush record was truncated; the rest of the file was skipped.</source>
        <translation>Ein alter Pinseldatensatz war abgeschnitten; der Rest der Datei wurde übersprungen.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this legacy .abr file.</source>
        <translation>Aus dieser alten .abr-Datei konnten keine Pinselvorgaben gewonnen werden.</translation>
    </message>
    <message>
        <source>A sampled brush tip was truncated and was skipped.</source>
        <translation>Eine abgetastete Pinselspitze war abgeschnitten und wurde übersprungen.</translation>
    </message>
    <message>
        <source>The file ended unexpectedly while reading a %1 block.</source>
        <translation>Die Datei endete unerwartet beim Lesen eines %1-Blocks.</translation>
    </message>
    <message>
        <source>Could not parse brush dynamics (unsupported descriptor layout); imported brushes will use default settings.</source>
        <translation>Die Pinseldynamik konnte nicht ausgewertet werden (nicht unterstützter Deskriptoraufbau); importierte Pinsel verwenden die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>No brush data found in this file.</source>
        <translation>In dieser Datei wurden keine Pinseldaten gefunden.</translation>
    </message>
    <message>
        <source>Brush dynamics list was missing or in an unexpected format; imported brushes will use default settings.</source>
        <translation>Die Liste der Pinseldynamik fehlte oder hatte ein unerwartetes Format; importierte Pinsel verwenden die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this file.</source>
        <translation>Aus dieser Datei konnten keine Pinselvorgaben gewonnen werden.</translation>
    </message>
    <message>
        <source>File is too small to be a valid .abr brush file.</source>
        <translation>Die Datei ist zu klein, um eine gültige .abr-Pinseldatei zu sein.</translation>
    </message>
    <message>
        <source>Could not open %1.</source>
        <translation>%1 konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a brush file.</source>
        <translation>Die Datei ist größer als %1 MB und damit zu groß für eine Pinseldatei.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder to import brush tips.</source>
        <translation>Es konnte kein temporärer Ordner zum Importieren der Pinselspitzen erstellt werden.</translation>
    </message>
    <message>
        <source>dual brush</source>
        <translation>Doppelpinsel</translation>
    </message>
    <message>
        <source>texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>wet edges</source>
        <translation>nasse Kanten</translation>
    </message>
    <message>
        <source>noise/airbrush</source>
        <translation>Rauschen/Airbrush</translation>
    </message>
    <message>
        <source>Some imported brushes use features with no equivalent here and were skipped: %1.</source>
        <translation>Einige importierte Pinsel verwenden Funktionen, für die es hier keine Entsprechung gibt, und wurden übersprungen: %1.</translation>
    </message>
    <message>
        <source>No brush presets could be imported from this file.</source>
        <translation>Aus dieser Datei konnten keine Pinselvorgaben importiert werden.</translation>
    </message>
    <message>
        <source>Could not find the custom stamp or texture images to include in this brush pack.</source>
        <translation>Die eigenen Stempel- oder Texturbilder für dieses Pinselpaket wurden nicht gefunden.</translation>
    </message>
    <message>
        <source>Not a stroke brush pack file.</source>
        <translation>Keine Strichpinselpaket-Datei.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack version.</source>
        <translation>Nicht unterstützte Version des Strichpinselpakets.</translation>
    </message>
    <message>
        <source>Custom brush assets in this pack were not recognized and were ignored.</source>
        <translation>Eigene Pinselelemente in diesem Paket wurden nicht erkannt und ignoriert.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack kind.</source>
        <translation>Nicht unterstützte Art von Strichpinselpaket.</translation>
    </message>
    <message>
        <source>Invalid brush preset.</source>
        <translation>Ungültige Pinselvorgabe.</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Schnee</translation>
    </message>
    <message>
        <source>Heavy Snow</source>
        <translation>Starker Schneefall</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Regen</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Nieselregen</translation>
    </message>
    <message>
        <source>Storm Rain</source>
        <translation>Sturmregen</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feuer</translation>
    </message>
    <message>
        <source>Embers</source>
        <translation>Glut</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Rauch</translation>
    </message>
    <message>
        <source>Cartoon Smoke</source>
        <translation>Cartoon-Rauch</translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation>Explosion</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Funken</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magie</translation>
    </message>
    <message>
        <source>Fireflies</source>
        <translation>Glühwürmchen</translation>
    </message>
    <message>
        <source>Dust Motes</source>
        <translation>Staubteilchen</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Konfetti</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Blasen</translation>
    </message>
    <message>
        <source>Lightning Strike</source>
        <translation>Blitzeinschlag</translation>
    </message>
    <message>
        <source>Storm Flicker</source>
        <translation>Gewitterflackern</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Lichtbogen</translation>
    </message>
    <message>
        <source>Tesla Crackle</source>
        <translation>Tesla-Knistern</translation>
    </message>
    <message>
        <source>Pulse Ring</source>
        <translation>Pulsring</translation>
    </message>
    <message>
        <source>Glow Pulse</source>
        <translation>Leuchtpuls</translation>
    </message>
    <message>
        <source>Spark Burst</source>
        <translation>Funkenausbruch</translation>
    </message>
    <message>
        <source>The pack is too large for a ZIP file.</source>
        <translation>Das Paket ist zu groß für eine ZIP-Datei.</translation>
    </message>
    <message>
        <source>Invalid ZIP entry name: %1</source>
        <translation>Ungültiger ZIP-Eintragsname: %1</translation>
    </message>
    <message>
        <source>Could not create file.</source>
        <translation>Die Datei konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Could not write ZIP file.</source>
        <translation>Die ZIP-Datei konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Invalid ZIP file.</source>
        <translation>Ungültige ZIP-Datei.</translation>
    </message>
    <message>
        <source>Missing ZIP entry: %1</source>
        <translation>Fehlender ZIP-Eintrag: %1</translation>
    </message>
    <message>
        <source>Unsupported ZIP compression method.</source>
        <translation>Nicht unterstützte ZIP-Kompressionsmethode.</translation>
    </message>
    <message>
        <source>Invalid JSON in %1.</source>
        <translation>Ungültiges JSON in %1.</translation>
    </message>
    <message>
        <source>Unknown brush texture reference.</source>
        <translation>Unbekannter Verweis auf eine Pinseltextur.</translation>
    </message>
    <message>
        <source>Fill texture reference is not a tile texture.</source>
        <translation>Der Verweis auf die Füllungstextur ist keine Kacheltextur.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Textur</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Speckles</source>
        <translation>Sprenkel</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>Diagonal</translation>
    </message>
    <message>
        <source>Nebula</source>
        <translation>Nebel</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Körnung</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Streifen</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Halbton</translation>
    </message>
    <message>
        <source>Big halftone</source>
        <translation>Großer Halbton</translation>
    </message>
    <message>
        <source>Inverse halftone</source>
        <translation>Inverser Halbton</translation>
    </message>
    <message>
        <source>Light Taper</source>
        <translation>Leichte Verjüngung</translation>
    </message>
    <message>
        <source>Strong Taper</source>
        <translation>Starke Verjüngung</translation>
    </message>
    <message>
        <source>Lively Ink</source>
        <translation>Lebendige Tinte</translation>
    </message>
    <message>
        <source>Foliage</source>
        <translation>Laub</translation>
    </message>
    <message>
        <source>Ink Splat</source>
        <translation>Tintenklecks</translation>
    </message>
    <message>
        <source>Bristle</source>
        <translation>Borsten</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Spatter</source>
        <translation>Spritzer</translation>
    </message>
    <message>
        <source>Dense Foliage</source>
        <translation>Dichtes Laub</translation>
    </message>
    <message>
        <source>Cloud Puff</source>
        <translation>Wolkenbausch</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Kohle</translation>
    </message>
    <message>
        <source>Dense Grit</source>
        <translation>Dichte Körnchen</translation>
    </message>
    <message>
        <source>Dense Grass</source>
        <translation>Dichtes Gras</translation>
    </message>
    <message>
        <source>Blossom</source>
        <translation>Blüte</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Spuren</translation>
    </message>
    <message>
        <source>Charcoal2</source>
        <translation>Kohle2</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Pinsel</translation>
    </message>
    <message>
        <source>Custom Stamp</source>
        <translation>Eigener Stempel</translation>
    </message>
    <message>
        <source>Custom Texture</source>
        <translation>Eigene Textur</translation>
    </message>
    <message>
        <source>Not a fill texture pack file.</source>
        <translation>Keine Füllungstexturpaket-Datei.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack version.</source>
        <translation>Nicht unterstützte Version des Füllungstexturpakets.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack kind.</source>
        <translation>Nicht unterstützte Art von Füllungstexturpaket.</translation>
    </message>
    <message>
        <source>Invalid fill texture preset.</source>
        <translation>Ungültige Füllungstextur-Vorgabe.</translation>
    </message>
    <message>
        <source>Could not save stamp image to %1.</source>
        <translation>Das Stempelbild konnte nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>No PNG files were selected.</source>
        <translation>Es wurden keine PNG-Dateien ausgewählt.</translation>
    </message>
    <message>
        <source>A stamp brush can include at most %1 PNG variants.</source>
        <translation>Ein Stempelpinsel kann höchstens %1 PNG-Varianten enthalten.</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>%1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not register the custom stamp.</source>
        <translation>Der eigene Stempel konnte nicht registriert werden.</translation>
    </message>
    <message>
        <source>No stamp assets were found in the pack.</source>
        <translation>Im Paket wurden keine Stempelelemente gefunden.</translation>
    </message>
    <message>
        <source>No stamp assets could be imported from the pack.</source>
        <translation>Aus dem Paket konnten keine Stempelelemente importiert werden.</translation>
    </message>
    <message>
        <source>Custom stamp not found.</source>
        <translation>Eigener Stempel nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not unregister the custom stamp.</source>
        <translation>Die Registrierung des eigenen Stempels konnte nicht aufgehoben werden.</translation>
    </message>
    <message>
        <source>Could not save texture image to %1.</source>
        <translation>Das Texturbild konnte nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Could not save texture metadata to %1.</source>
        <translation>Die Texturmetadaten konnten nicht unter %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>No image file was selected.</source>
        <translation>Es wurde keine Bilddatei ausgewählt.</translation>
    </message>
    <message>
        <source>Could not normalize the texture image.</source>
        <translation>Das Texturbild konnte nicht normalisiert werden.</translation>
    </message>
    <message>
        <source>Could not register the custom texture.</source>
        <translation>Die eigene Textur konnte nicht registriert werden.</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Bilder hinzufügen</translation>
    </message>
    <message>
        <source>The picture&apos;s size does not match its record.</source>
        <translation>Die Größe des Bildes stimmt nicht mit seinem Eintrag überein.</translation>
    </message>
    <message>
        <source>Changing the figure&apos;s root renumbers its segment IDs. Figure effects stay with this figure. The figure&apos;s other keyframes on this layer that hold this segment change their root the same way, so its tweens still line up.

Continue?</source>
        <translation>Das Ändern der Wurzel der Figur nummeriert ihre Segment-IDs neu. Figureneffekte bleiben bei dieser Figur. Die anderen Schlüsselbilder der Figur auf dieser Ebene, die dieses Segment enthalten, ändern ihre Wurzel auf dieselbe Weise, sodass ihre Interpolationen weiterhin passen.

Fortfahren?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>its tip could not be read.</source>
        <translation>die Pinselspitze konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>its tip could not be written for the import: %1</source>
        <translation>die Pinselspitze konnte für den Import nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>no custom stamp could be made.</source>
        <translation>es konnte kein eigener Stempel erstellt werden.</translation>
    </message>
    <message>
        <source>%1 no longer exists.</source>
        <translation>%1 existiert nicht mehr.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 existiert bereits.</translation>
    </message>
    <message>
        <source>Some of your custom stamps</source>
        <translation>Einige Ihrer eigenen Stempel</translation>
    </message>
    <message>
        <source>Some of your custom textures</source>
        <translation>Einige Ihrer eigenen Texturen</translation>
    </message>
    <message>
        <source>The picture is too large to open (%1 × %2 pixels).</source>
        <translation>Das Bild ist zu groß zum Öffnen (%1 × %2 Pixel).</translation>
    </message>
    <message>
        <source>The project carries more than %1 stamp brushes.</source>
        <translation>Das Projekt enthält mehr als %1 Stempelpinsel.</translation>
    </message>
    <message>
        <source>The project&apos;s stamp brushes are too large to open (%1 MB).</source>
        <translation>Die Stempelpinsel des Projekts sind zu groß zum Öffnen (%1 MB).</translation>
    </message>
    <message>
        <source>The project carries more than %1 textures.</source>
        <translation>Das Projekt enthält mehr als %1 Texturen.</translation>
    </message>
    <message>
        <source>The project&apos;s textures are too large to open (%1 MB).</source>
        <translation>Die Texturen des Projekts sind zu groß zum Öffnen (%1 MB).</translation>
    </message>
</context>
<context>
    <name>ReferenceWindow</name>
    <message>
        <source>Load Reference</source>
        <translation>Referenz laden</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Scrub frames</source>
        <translation>Bilder durchfahren</translation>
    </message>
    <message>
        <source>First frame</source>
        <translation>Erstes Bild</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Vorheriges Bild</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Last frame</source>
        <translation>Letztes Bild</translation>
    </message>
    <message>
        <source>Media Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Video Files (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;All Files (*)</source>
        <translation>Mediendateien (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Bilddateien (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Videodateien (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Could not read frames from the GIF.</source>
        <translation>Aus dem GIF konnten keine Bilder gelesen werden.</translation>
    </message>
    <message>
        <source>Select either a single video or image file(s).</source>
        <translation>Wählen Sie entweder eine einzelne Videodatei oder Bilddatei(en).</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>Es wurden keine lesbaren Bilddateien gefunden.</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package (on Debian: apt install ffmpeg), or put the ffmpeg program on your PATH.</source>
        <translation>FFmpeg wurde nicht gefunden.

Installieren Sie das ffmpeg-Paket (unter Debian: apt install ffmpeg) oder legen Sie das Programm ffmpeg in Ihren PATH.</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Wählen Sie einen Bereich, der länger als ein Bruchteil einer Sekunde ist.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for video frames.</source>
        <translation>Es konnte kein temporärer Ordner für die Videobilder erstellt werden.</translation>
    </message>
    <message>
        <source>Extracting reference frames…</source>
        <translation>Referenzbilder werden extrahiert…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Extrahieren der Bilder fehlgeschlagen:
%1</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>Aus dem Video wurden keine Bilder extrahiert.</translation>
    </message>
    <message>
        <source>Reference — %1 (%2 frames)</source>
        <translation>Referenz – %1 (%2 Bilder)</translation>
    </message>
    <message>
        <source>Reference — %1</source>
        <translation>Referenz – %1</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
</context>
<context>
    <name>SceneFxXml</name>
    <message>
        <source>An effect stack asks for more than %1 particles.</source>
        <translation>Ein Effektstapel verlangt mehr als %1 Partikel.</translation>
    </message>
</context>
<context>
    <name>SceneLoad</name>
    <message>
        <source>The file is not a Vellumkin project, or it is damaged.</source>
        <translation>Die Datei ist kein Vellumkin-Projekt oder sie ist beschädigt.</translation>
    </message>
    <message>
        <source>The project file is damaged: %1</source>
        <translation>Die Projektdatei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>The project file is damaged (line %1): %2</source>
        <translation>Die Projektdatei ist beschädigt (Zeile %1): %2</translation>
    </message>
    <message>
        <source>The project palette holds more than %1 swatches.</source>
        <translation>Die Projektpalette enthält mehr als %1 Farbfelder.</translation>
    </message>
    <message>
        <source>The project&apos;s pictures are too large to open (%1 MB).</source>
        <translation>Die Bilder des Projekts sind zu groß zum Öffnen (%1 MB).</translation>
    </message>
</context>
<context>
    <name>SegmentAuraFxWidget</name>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Ladung</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Charge + Lightning</source>
        <translation>Ladung + Blitz</translation>
    </message>
    <message>
        <source>Shoot</source>
        <translation>Schuss</translation>
    </message>
    <message>
        <source>Charge crawls the segment. Lightning runs along it. Charge + Lightning runs both. Shoot sends a bolt out from a point on it.</source>
        <translation>„Ladung“ kriecht über das Segment. „Blitz“ läuft an ihm entlang. „Ladung + Blitz“ macht beides. „Schuss“ schickt einen Blitz von einem Punkt darauf aus.</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Every segment, or one segment. Pick clicks the segment on the figure.</source>
        <translation>Alle Segmente oder ein Segment. „Wählen“ klickt das Segment auf der Figur an.</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Klicken Sie auf ein Segment der Figur.</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Ladungsfarbe</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Blitzfarbe</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Farbvar.</translation>
    </message>
    <message>
        <source>Random hue shift around the chosen color, the same control as particles. 0 keeps every particle the chosen color.</source>
        <translation>Zufällige Farbtonverschiebung um die gewählte Farbe, dasselbe Steuerelement wie bei Partikeln. 0 gibt jedem Partikel genau die gewählte Farbe.</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Partikel</translation>
    </message>
    <message>
        <source>The particle that crawls the segment when charge is on.</source>
        <translation>Das Partikel, das bei aktiver Ladung über das Segment kriecht.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Ausbreitung</translation>
    </message>
    <message>
        <source>How far charge drifts, and how jagged lightning and shots are.</source>
        <translation>Wie weit die Ladung abdriftet und wie zackig Blitze und Schüsse sind.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>How fast charge crawls along the segment. 90 is the normal speed.</source>
        <translation>Wie schnell die Ladung am Segment entlangkriecht. 90 ist die normale Geschwindigkeit.</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Ursprung</translation>
    </message>
    <message>
        <source>Where a shot leaves the segment. 0 is the root, 1 is the tip. Click this effect to edit its handles. A pose tool still moves the segment under the origin. Arm the key to tween it.</source>
        <translation>Wo ein Schuss das Segment verlässt. 0 ist die Wurzel, 1 die Spitze. Klicken Sie auf diesen Effekt, um seine Griffe zu bearbeiten. Ein Posenwerkzeug bewegt weiterhin das Segment unter dem Ursprung. Aktivieren Sie den Schlüssel, um ihn zu interpolieren.</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Scene position where the shot ends. Drag the square handle, or set it here. It stays put when the figure moves. The key tweens X and Y together.</source>
        <translation>Szenenposition, an der der Schuss endet. Ziehen Sie den quadratischen Griff oder legen Sie sie hier fest. Sie bleibt stehen, wenn sich die Figur bewegt. Der Schlüssel interpoliert X und Y gemeinsam.</translation>
    </message>
    <message>
        <source>Target X</source>
        <translation>Ziel X</translation>
    </message>
    <message>
        <source>Target Y</source>
        <translation>Ziel Y</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Branches</source>
        <translation>Verzweigungen</translation>
    </message>
    <message>
        <source>Side bolts on lightning and shots.</source>
        <translation>Seitenblitze bei Blitzen und Schüssen.</translation>
    </message>
    <message>
        <source>All segments</source>
        <translation>Alle Segmente</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Auswählen…</translation>
    </message>
</context>
<context>
    <name>SegmentedToggle</name>
    <message>
        <source>Mutually exclusive segmented control.</source>
        <translation>Segmentiertes Steuerelement mit gegenseitig ausschließenden Optionen.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>Systemstandard</translation>
    </message>
    <message>
        <source>Language will change the next time you launch Vellumkin.</source>
        <translation>Die Sprache ändert sich beim nächsten Start von Vellumkin.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Language (takes effect on restart):</source>
        <translation>Sprache (wirksam nach Neustart):</translation>
    </message>
    <message>
        <source>Default canvas color for new scenes</source>
        <translation>Standardfarbe der Arbeitsfläche für neue Szenen</translation>
    </message>
    <message>
        <source>Default canvas color</source>
        <translation>Standardfarbe der Arbeitsfläche</translation>
    </message>
    <message>
        <source>Default canvas color:</source>
        <translation>Standardfarbe der Arbeitsfläche:</translation>
    </message>
    <message>
        <source>Default interpolation for new keyframes</source>
        <translation>Standardinterpolation für neue Schlüsselbilder</translation>
    </message>
    <message>
        <source>Default interpolation</source>
        <translation>Standardinterpolation</translation>
    </message>
    <message>
        <source>Default interpolation:</source>
        <translation>Standardinterpolation:</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Erweiterte Zeitleiste</translation>
    </message>
    <message>
        <source>Use advanced timeline view</source>
        <translation>Erweiterte Zeitleistenansicht verwenden</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Zuletzt verwendete Bildrate merken</translation>
    </message>
    <message>
        <source>Remember last used frame rate</source>
        <translation>Zuletzt verwendete Bildrate merken</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Glättung</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Faden</translation>
    </message>
    <message>
        <source>Draw/Blob stroke stabilization type</source>
        <translation>Art der Strichstabilisierung für Zeichnen/Tropfen</translation>
    </message>
    <message>
        <source>Stroke stabilization type</source>
        <translation>Art der Strichstabilisierung</translation>
    </message>
    <message>
        <source>Stroke stabilization type:</source>
        <translation>Art der Strichstabilisierung:</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Vellumkin — %1</source>
        <translation>Vellumkin — %1</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: these settings last only until Vellumkin closes.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden: Diese Einstellungen gelten nur, bis Vellumkin geschlossen wird.</translation>
    </message>
    <message>
        <source>Could not write the shortcuts file:
%1</source>
        <translation>Die Tastenkürzeldatei konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>The cheat sheet could not be drawn as a PDF.</source>
        <translation>Die Tastenkürzel-Übersicht konnte nicht als PDF gezeichnet werden.</translation>
    </message>
</context>
<context>
    <name>ShortcutStore</name>
    <message>
        <source>The file is not valid JSON.</source>
        <translation>Die Datei ist kein gültiges JSON.</translation>
    </message>
    <message>
        <source>No shortcuts were found in the file.</source>
        <translation>In der Datei wurden keine Tastenkürzel gefunden.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1.</source>
        <translation>Ungültiges CSV in Zeile %1.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1 (missing shortcut column).</source>
        <translation>Ungültiges CSV in Zeile %1 (Spalte für das Tastenkürzel fehlt).</translation>
    </message>
    <message>
        <source>Could not open the file.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file is too large to be a shortcut map.</source>
        <translation>Die Datei ist zu groß für eine Tastenkürzelzuordnung.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>It could not be read when Vellumkin started, nor set aside, so it was not written over.</source>
        <translation>Sie konnte beim Start von Vellumkin weder gelesen noch beiseitegelegt werden und wurde daher nicht überschrieben.</translation>
    </message>
    <message>
        <source>Your shortcuts</source>
        <translation>Ihre Tastenkürzel</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Search by command name…</source>
        <translation>Nach Befehlsname suchen…</translation>
    </message>
    <message>
        <source>Show commands whose name contains this text.</source>
        <translation>Befehle zeigen, deren Name diesen Text enthält.</translation>
    </message>
    <message>
        <source>Search by shortcut…</source>
        <translation>Nach Tastenkürzel suchen…</translation>
    </message>
    <message>
        <source>Filter shortcuts by key press</source>
        <translation>Tastenkürzel per Tastendruck filtern</translation>
    </message>
    <message>
        <source>Clear shortcut filter</source>
        <translation>Tastenkürzel-Filter leeren</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message>
        <source>Reset all shortcuts to defaults</source>
        <translation>Alle Tastenkürzel auf die Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export shortcuts as JSON or CSV</source>
        <translation>Tastenkürzel als JSON oder CSV exportieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Import shortcuts from JSON or CSV</source>
        <translation>Tastenkürzel aus JSON oder CSV importieren</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>PDF speichern</translation>
    </message>
    <message>
        <source>Export shortcuts cheat sheet PDF</source>
        <translation>Tastenkürzel-Übersicht als PDF exportieren</translation>
    </message>
    <message>
        <source>All shortcuts</source>
        <translation>Alle Tastenkürzel</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Wiedergabe</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothek</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Szene</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Clear shortcut</source>
        <translation>Tastenkürzel entfernen</translation>
    </message>
    <message>
        <source>Shortcut reserved</source>
        <translation>Tastenkürzel reserviert</translation>
    </message>
    <message>
        <source>Escape is reserved for Cancel and cannot be assigned to other commands.</source>
        <translation>Escape ist für „Abbrechen“ reserviert und kann keinem anderen Befehl zugewiesen werden.</translation>
    </message>
    <message>
        <source>Shortcut in use</source>
        <translation>Tastenkürzel belegt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is reserved for %2 and cannot be reassigned here.</source>
        <translation>„%1“ ist für %2 reserviert und kann hier nicht neu zugewiesen werden.</translation>
    </message>
    <message>
        <source>Shortcut already in use</source>
        <translation>Tastenkürzel bereits belegt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already assigned to:

%2

Continue removes it from the other command(s) and assigns it here.</source>
        <translation>„%1“ ist bereits zugewiesen an:

%2

Beim Fortfahren wird es vom anderen Befehl bzw. den anderen Befehlen entfernt und hier zugewiesen.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Shortcut map saved to:
%1</source>
        <translation>Tastenkürzel gespeichert unter:
%1</translation>
    </message>
    <message>
        <source>JSON shortcut map (*.json)</source>
        <translation>JSON-Tastenkürzeldatei (*.json)</translation>
    </message>
    <message>
        <source>CSV spreadsheet (*.csv)</source>
        <translation>CSV-Tabelle (*.csv)</translation>
    </message>
    <message>
        <source>Export shortcut map</source>
        <translation>Tastenkürzel exportieren</translation>
    </message>
    <message>
        <source>Import shortcut map</source>
        <translation>Tastenkürzel importieren</translation>
    </message>
    <message>
        <source>Shortcut maps (*.json *.csv);;JSON (*.json);;CSV (*.csv)</source>
        <translation>Tastenkürzeldateien (*.json *.csv);;JSON (*.json);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Import fehlgeschlagen</translation>
    </message>
    <message>
        <source>Import shortcuts</source>
        <translation>Tastenkürzel importieren</translation>
    </message>
    <message>
        <source>Import %1 shortcut assignment(s) from this file?

Conflicting keys are cleared from other commands. Reserved shortcuts (such as Delete and Escape) are not changed.

Click OK in Settings to save, or Cancel to discard all changes since opening Settings.</source>
        <translation>%1 Tastenkürzel-Zuweisung(en) aus dieser Datei importieren?

Kollidierende Tasten werden bei anderen Befehlen entfernt. Reservierte Tastenkürzel (wie Entf und Esc) werden nicht geändert.

Klicken Sie in den Einstellungen auf „OK“, um zu speichern, oder auf „Abbrechen“, um alle Änderungen seit dem Öffnen der Einstellungen zu verwerfen.</translation>
    </message>
    <message>
        <source>Imported %1 shortcut assignment(s).</source>
        <translation>%1 Tastenkürzel-Zuweisung(en) importiert.</translation>
    </message>
    <message>
        <source>%1 reserved shortcut(s) were left unchanged.</source>
        <translation>%1 reservierte(s) Tastenkürzel blieb(en) unverändert.</translation>
    </message>
    <message>
        <source>%1 unknown action id(s) were skipped.</source>
        <translation>%1 unbekannte Aktions-ID(s) wurde(n) übersprungen.</translation>
    </message>
    <message>
        <source>…and %1 more</source>
        <translation>…und %1 weitere</translation>
    </message>
    <message>
        <source>Save shortcut cheat sheet</source>
        <translation>Tastenkürzel-Übersicht speichern</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Shortcut cheat sheet saved to:
%1</source>
        <translation>Tastenkürzel-Übersicht gespeichert unter:
%1</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exportiert</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importiert</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Could not write the shortcut map file:
%1</source>
        <translation>Die Datei der Tastenkürzelzuordnung konnte nicht geschrieben werden:
%1</translation>
    </message>
    <message>
        <source>Could not write the shortcut cheat sheet file:
%1</source>
        <translation>Die Datei der Tastenkürzel-Übersicht konnte nicht geschrieben werden:
%1</translation>
    </message>
</context>
<context>
    <name>SliderEdit</name>
    <message>
        <source>Combined slider and numeric input.</source>
        <translation>Kombinierter Regler mit Zahleneingabe.</translation>
    </message>
</context>
<context>
    <name>SoundFadeWidget</name>
    <message>
        <source>In: %1 ms (ramp %2 ms)  Out: %3 ms (ramp %4 ms)</source>
        <translation>Einblenden: %1 ms (Rampe %2 ms)  Ausblenden: %3 ms (Rampe %4 ms)</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Einblenden</translation>
    </message>
    <message>
        <source>%1 ms in (%2 ramp)</source>
        <translation>%1 ms Einblendung (%2 Rampe)</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>%1 ms out (%2 ramp)</source>
        <translation>%1 ms Ausblendung (%2 Rampe)</translation>
    </message>
</context>
<context>
    <name>SoundTrack</name>
    <message>
        <source>Type %1 Hz %2 bits mono: Unsupported
</source>
        <translation>Typ %1 Hz %2 Bit mono: Nicht unterstützt
</translation>
    </message>
    <message>
        <source>Type %1 Hz %2 bits stereo: Unsupported
</source>
        <translation>Typ %1 Hz %2 Bit stereo: Nicht unterstützt
</translation>
    </message>
    <message>
        <source>Sound too long: %1 samples</source>
        <translation>Ton zu lang: %1 Samples</translation>
    </message>
    <message>
        <source>Out of memory for %1 samples</source>
        <translation>Nicht genug Speicher für %1 Samples</translation>
    </message>
    <message>
        <source>Negative sample count %1</source>
        <translation>Negative Sample-Anzahl %1</translation>
    </message>
</context>
<context>
    <name>SplitAudioChooserPopup</name>
    <message>
        <source>Split Audio</source>
        <translation>Audio teilen</translation>
    </message>
    <message>
        <source>Multiple audio clips overlap the playhead. Choose which clip to split:</source>
        <translation>Mehrere Audioclips überlappen den Abspielkopf. Wählen Sie den Clip, der geteilt werden soll:</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>%1 (starts at frame %2)</source>
        <translation>%1 (beginnt bei Bild %2)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>StartupLabel</name>
    <message>
        <source>Open recent scene %1.</source>
        <translation>Letzte Szene %1 öffnen.</translation>
    </message>
</context>
<context>
    <name>StartupPopup</name>
    <message>
        <source>Simple</source>
        <translation>Einfach</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>Simple shows the classic frame strip. Advanced shows the full timeline.</source>
        <translation>„Einfach“ zeigt den klassischen Bildstreifen. „Erweitert“ zeigt die vollständige Zeitleiste.</translation>
    </message>
    <message>
        <source>Timeline mode</source>
        <translation>Zeitleistenmodus</translation>
    </message>
    <message>
        <source>Choose Simple for the classic frame strip or Advanced for the full timeline.</source>
        <translation>Wählen Sie „Einfach“ für den klassischen Bildstreifen oder „Erweitert“ für die vollständige Zeitleiste.</translation>
    </message>
    <message>
        <source>Recent Scenes</source>
        <translation>Letzte Szenen</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Vorgabe:</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Startup dialog for creating a project, opening a project, or selecting a recent scene.</source>
        <translation>Startdialog zum Erstellen oder Öffnen eines Projekts oder zum Auswählen einer zuletzt verwendeten Szene.</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Bitte wählen Sie eine Projektdatei.</translation>
    </message>
    <message>
        <source>Please choose a valid project file.</source>
        <translation>Bitte wählen Sie eine gültige Projektdatei.</translation>
    </message>
    <message>
        <source>No recent scenes</source>
        <translation>Keine zuletzt verwendeten Szenen</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Projektdateien (*.vkproj)</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Move Tool: Move the Dots to Create an Animation.</source>
        <translation>Bewegen-Werkzeug: Punkte bewegen, um eine Animation zu erstellen.</translation>
    </message>
    <message>
        <source>%1%2Rotate</source>
        <translation>%1%2Drehen</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Join or Unjoin Figures</source>
        <translation>%1 + %2 + Ziehen%3Figuren verbinden oder trennen</translation>
    </message>
    <message>
        <source>%1%2Set or Clear Temp Root</source>
        <translation>%1%2Temporäre Wurzel setzen oder entfernen</translation>
    </message>
    <message>
        <source>%1 + %2%3Change the Main (Orange) Dot</source>
        <translation>%1 + %2%3Hauptpunkt (orange) ändern</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Connect Segments to Another Figure</source>
        <translation>%1 + %2 + Ziehen%3Segmente mit einer anderen Figur verbinden</translation>
    </message>
    <message>
        <source>%1%2Detach Segments From a Figure</source>
        <translation>%1%2Segmente von einer Figur lösen</translation>
    </message>
    <message>
        <source>Edit Tool: Changes the properties of individual segments.</source>
        <translation>Bearbeiten-Werkzeug: Ändert die Eigenschaften einzelner Segmente.</translation>
    </message>
    <message>
        <source>Line Tool: Click + Drag to Add Lines</source>
        <translation>Linienwerkzeug: Klicken + Ziehen, um Linien hinzuzufügen</translation>
    </message>
    <message>
        <source>Circle Tool: Click + Drag to Add Circles</source>
        <translation>Kreiswerkzeug: Klicken + Ziehen, um Kreise hinzuzufügen</translation>
    </message>
    <message>
        <source>Draw Tool: Draw with brushes on the canvas</source>
        <translation>Zeichenwerkzeug: Mit Pinseln auf der Arbeitsfläche zeichnen</translation>
    </message>
    <message>
        <source>%1 + Click%2Pick a stroke to replace</source>
        <translation>%1 + Klick%2Zu ersetzenden Strich wählen</translation>
    </message>
    <message>
        <source>%1 + Click%2Add strokes to a drawing</source>
        <translation>%1 + Klick%2Striche zu einer Zeichnung hinzufügen</translation>
    </message>
    <message>
        <source>Polyfill Tool: Click on the Dots to Create a Fill</source>
        <translation>Polygonfüllung: Auf die Punkte klicken, um eine Füllung zu erstellen</translation>
    </message>
    <message>
        <source>%1%2Finalize and Create the Fill</source>
        <translation>%1%2Füllung abschließen und erstellen</translation>
    </message>
    <message>
        <source>%1%2Delete the Most Recent Dot</source>
        <translation>%1%2Zuletzt gesetzten Punkt löschen</translation>
    </message>
    <message>
        <source>%1%2Cancel Creating a Fill</source>
        <translation>%1%2Erstellen der Füllung abbrechen</translation>
    </message>
    <message>
        <source>Text Tool: Add Text To a Frame</source>
        <translation>Textwerkzeug: Text zu einem Bild hinzufügen</translation>
    </message>
    <message>
        <source>Camera Tool: Control the Camera</source>
        <translation>Kamerawerkzeug: Die Kamera steuern</translation>
    </message>
    <message>
        <source>%1 + Click%2Reset the Camera Position</source>
        <translation>%1 + Klick%2Kameraposition zurücksetzen</translation>
    </message>
    <message>
        <source>%1 + %2%3Clear All Camera Info for the Frame</source>
        <translation>%1 + %2%3Alle Kameradaten des Bildes entfernen</translation>
    </message>
    <message>
        <source>Pan Tool: Pans the workspace</source>
        <translation>Verschieben-Werkzeug: Verschiebt den Arbeitsbereich</translation>
    </message>
    <message>
        <source>IK Tool: Move the Dots to Create an Animation.</source>
        <translation>IK-Werkzeug: Punkte bewegen, um eine Animation zu erstellen.</translation>
    </message>
    <message>
        <source>%1%2Move entire chain</source>
        <translation>%1%2Ganze Kette bewegen</translation>
    </message>
    <message>
        <source>%1 + %2%3Bypass the IK Tool</source>
        <translation>%1 + %2%3IK-Werkzeug umgehen</translation>
    </message>
    <message>
        <source>Tween Tool: Drag left toward the previous key, right toward the next.</source>
        <translation>Zwischenbild-Werkzeug: Nach links ziehen in Richtung des vorherigen Schlüssels, nach rechts in Richtung des nächsten.</translation>
    </message>
    <message>
        <source>Bucket Tool: Click enclosed areas to fill them.</source>
        <translation>Farbeimer: Umschlossene Bereiche anklicken, um sie zu füllen.</translation>
    </message>
    <message>
        <source>%1 + Click%2Add fills to a drawing</source>
        <translation>%1 + Klick%2Füllungen zu einer Zeichnung hinzufügen</translation>
    </message>
    <message>
        <source>Eraser Tool: Draw to erase intersected segments.</source>
        <translation>Radiergummi: Zeichnen, um geschnittene Segmente zu radieren.</translation>
    </message>
    <message>
        <source>Blob Brush: Scribble to create a filled shape.</source>
        <translation>Tropfenpinsel: Kritzeln, um eine gefüllte Form zu erstellen.</translation>
    </message>
    <message>
        <source>Sculpt Tool: Push, grab, smooth, or add noise to drawing strokes.</source>
        <translation>Modellierwerkzeug: Striche der Zeichnung schieben, greifen, glätten oder verrauschen.</translation>
    </message>
    <message>
        <source>Shape Tool: Click and drag to create a shape.</source>
        <translation>Formwerkzeug: Klicken und ziehen, um eine Form zu erstellen.</translation>
    </message>
    <message>
        <source>%1%2Constrain to a square</source>
        <translation>%1%2Auf Quadrat beschränken</translation>
    </message>
    <message>
        <source>Pencil Tool: Draw a series of line segments.</source>
        <translation>Bleistift-Werkzeug: Eine Folge von Liniensegmenten zeichnen.</translation>
    </message>
    <message>
        <source>Pen Tool: Click to place points. Enter finishes, Esc cancels.</source>
        <translation>Zeichenstift-Werkzeug: Klicken, um Punkte zu setzen. Enter schließt ab, Esc bricht ab.</translation>
    </message>
    <message>
        <source>%1%2Snap to 15°</source>
        <translation>%1%2Auf 15° einrasten</translation>
    </message>
    <message>
        <source>Handles Tool: Drag orange and red to set this clip&apos;s bone.</source>
        <translation>Griff-Werkzeug: Orange und Rot ziehen, um den Knochen dieses Clips festzulegen.</translation>
    </message>
    <message>
        <source>%1 + Drag orange%2Move clip</source>
        <translation>%1 + Orange ziehen%2Clip verschieben</translation>
    </message>
    <message>
        <source>%1 + Drag red%2Preview rotation</source>
        <translation>%1 + Rot ziehen%2Drehungsvorschau</translation>
    </message>
    <message>
        <source>Right-click%1Vertical, Horizontal, or Flip</source>
        <translation>Rechtsklick%1Vertikal, Horizontal oder Spiegeln</translation>
    </message>
    <message>
        <source>Width Tool: Click a stroke and drag up to thicken or down to thin.</source>
        <translation>Breitenwerkzeug: Auf einen Strich klicken und nach oben ziehen zum Verdicken oder nach unten zum Verdünnen.</translation>
    </message>
    <message>
        <source>Level: 1   Frame: 1</source>
        <translation>Ebene: 1   Bild: 1</translation>
    </message>
    <message>
        <source>Info goes here.</source>
        <translation>Hier stehen Informationen.</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>FPS:</translation>
    </message>
    <message>
        <source>%1 + %2 + Click%3Pick a color</source>
        <translation>%1 + %2 + Klick%3Farbe aufnehmen</translation>
    </message>
    <message>
        <source>Strokes you draw will be added to this figure until you press Finish or Esc.</source>
        <translation>Die Striche, die Sie zeichnen, werden dieser Figur hinzugefügt, bis Sie „Fertig“ oder Esc drücken.</translation>
    </message>
    <message>
        <source>  Playback: %1 / %2 fps</source>
        <translation>  Wiedergabe: %1 / %2 fps</translation>
    </message>
    <message>
        <source>Click on Existing Dots to Add Lines to a Figure</source>
        <translation>Auf vorhandene Punkte klicken, um einer Figur Linien hinzuzufügen</translation>
    </message>
    <message>
        <source>Click and Drag to Position the Camera</source>
        <translation>Klicken und ziehen, um die Kamera zu positionieren</translation>
    </message>
    <message>
        <source>Click the Icons to Reset a Property</source>
        <translation>Auf die Symbole klicken, um eine Eigenschaft zurückzusetzen</translation>
    </message>
    <message>
        <source>Bone Tool: Click a picture or clip, then drag out of a joint to add a bone.</source>
        <translation>Knochenwerkzeug: Auf ein Bild oder einen Clip klicken, dann aus einem Gelenk ziehen, um einen Knochen hinzuzufügen.</translation>
    </message>
    <message>
        <source>Drag a joint%1Move it on the picture</source>
        <translation>Gelenk ziehen%1Auf dem Bild verschieben</translation>
    </message>
    <message>
        <source>Click a segment%1Bind it as a bone</source>
        <translation>Segment anklicken%1Als Knochen binden</translation>
    </message>
    <message>
        <source>Right-click%1Apply the rig to other frames</source>
        <translation>Rechtsklick%1Rig auf andere Bilder anwenden</translation>
    </message>
</context>
<context>
    <name>StillImage</name>
    <message>
        <source>The picture is too large (%1 × %2 pixels).</source>
        <translation>Das Bild ist zu groß (%1 × %2 Pixel).</translation>
    </message>
</context>
<context>
    <name>StopMotion</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Please start live view before using time lapse.</source>
        <translation>Bitte starten Sie die Live-Ansicht, bevor Sie den Zeitraffer verwenden.</translation>
    </message>
    <message>
        <source>Cannot capture image: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>Bild kann nicht aufgenommen werden: Das Projekt hat noch keinen Aufnahmeordner. Öffnen Sie zuerst den Stop-Motion-Arbeitsbereich.</translation>
    </message>
    <message>
        <source>Cannot capture image unless live view is active.</source>
        <translation>Ein Bild kann nur bei aktiver Live-Ansicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>Please start live view before capturing an image.</source>
        <translation>Bitte starten Sie die Live-Ansicht, bevor Sie ein Bild aufnehmen.</translation>
    </message>
    <message>
        <source>Can&apos;t capture an image with focus check on.
Please click the Check button in the Settings tab.</source>
        <translation>Bei eingeschalteter Fokusprüfung kann kein Bild aufgenommen werden.
Bitte klicken Sie auf der Registerkarte „Einstellungen“ auf die Schaltfläche „Prüfen“.</translation>
    </message>
    <message>
        <source>The captured image could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Das aufgenommene Bild konnte nicht nach „%1“ geschrieben werden. Prüfen Sie, ob auf dem Datenträger Platz ist und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>Camera Access</source>
        <translation>Kamerazugriff</translation>
    </message>
    <message>
        <source>Vellumkin needs camera access for webcam capture.

Enable it in System Settings → Privacy &amp; Security → Camera, then click Refresh.</source>
        <translation>Vellumkin benötigt Kamerazugriff für die Webcam-Aufnahme.

Aktivieren Sie ihn unter Systemeinstellungen → Datenschutz &amp; Sicherheit → Kamera und klicken Sie dann auf „Aktualisieren“.</translation>
    </message>
    <message>
        <source>Cannot take a test shot: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>Testaufnahme nicht möglich: Das Projekt hat noch keinen Aufnahmeordner. Öffnen Sie zuerst den Stop-Motion-Arbeitsbereich.</translation>
    </message>
    <message>
        <source>The test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Die Testaufnahme konnte nicht in „%1“ geschrieben werden. Prüfen Sie, ob auf dem Datenträger genug Platz ist und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>Part of the test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Ein Teil der Testaufnahme konnte nicht in „%1“ geschrieben werden. Prüfen Sie, ob auf dem Datenträger genug Platz ist und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read, and the file could not be set aside. The settings of this test shot were not recorded.</source>
        <translation>Die Einstellungen der Testaufnahme in „%1“ konnten nicht gelesen werden, und die Datei konnte nicht beiseitegelegt werden. Die Einstellungen dieser Testaufnahme wurden nicht gespeichert.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read. The file was kept as &quot;%2&quot; and a new one was started.</source>
        <translation>Die Einstellungen der Testaufnahme in „%1“ konnten nicht gelesen werden. Die Datei wurde als „%2“ aufbewahrt und eine neue wurde begonnen.</translation>
    </message>
    <message>
        <source>The captured picture did not arrive from the camera in time. If the camera sends it before the next shot, it is still added to the captures; otherwise please capture again.</source>
        <translation>Das aufgenommene Bild kam nicht rechtzeitig von der Kamera. Sendet die Kamera es vor der nächsten Aufnahme, wird es noch zu den Aufnahmen hinzugefügt; andernfalls nehmen Sie bitte erneut auf.</translation>
    </message>
    <message>
        <source>The test shot did not arrive from the camera in time. If the camera still sends it, it is added to the test shots; otherwise please try again.</source>
        <translation>Die Testaufnahme kam nicht rechtzeitig von der Kamera. Sendet die Kamera sie noch, wird sie zu den Testaufnahmen hinzugefügt; andernfalls versuchen Sie es bitte erneut.</translation>
    </message>
    <message>
        <source>The camera&apos;s file could not be put into &quot;%1&quot;. It was kept as &quot;%2&quot;.</source>
        <translation>Die Datei der Kamera konnte nicht nach „%1“ gelegt werden. Sie wurde als „%2“ behalten.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>The camera refused to start live view. Check that it is set to take photos (not movies) and that no menu is open on it, then try again.</source>
        <translation>Die Kamera hat die Live-Ansicht verweigert. Prüfen Sie, dass sie auf Fotos (nicht Filme) eingestellt ist und kein Menü an ihr offen ist, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; is no longer available: live view stopped. Connect it again and choose it in the camera list.</source>
        <translation>Die Webcam „%1“ ist nicht mehr verfügbar: Die Live-Ansicht wurde beendet. Schließen Sie sie wieder an und wählen Sie sie in der Kameraliste.</translation>
    </message>
    <message>
        <source>The camera could not be opened. Check that it is switched on and its cable is connected, then choose it again in the camera list.</source>
        <translation>Die Kamera konnte nicht geöffnet werden. Prüfen Sie, dass sie eingeschaltet und ihr Kabel angeschlossen ist, und wählen Sie sie dann erneut in der Kameraliste.</translation>
    </message>
    <message>
        <source>The time lapse was stopped.</source>
        <translation>Der Zeitraffer wurde angehalten.</translation>
    </message>
    <message>
        <source>Check that it can focus and that no menu is open on it, then try again.</source>
        <translation>Prüfen Sie, ob die Kamera scharfstellen kann und an ihr kein Menü geöffnet ist, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The camera refused to take the test shot: %1.</source>
        <translation>Die Kamera hat die Testaufnahme verweigert: %1.</translation>
    </message>
    <message>
        <source>The camera refused to take the picture: %1.</source>
        <translation>Die Kamera hat die Aufnahme des Bildes verweigert: %1.</translation>
    </message>
    <message>
        <source>The time lapse was stopped: the last picture did not come from the camera.</source>
        <translation>Der Zeitraffer wurde angehalten: Das letzte Bild ist nicht von der Kamera angekommen.</translation>
    </message>
    <message>
        <source>Part of the capture could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Ein Teil der Aufnahme konnte nicht in „%1“ geschrieben werden. Prüfen Sie, ob auf dem Datenträger genug Platz ist und der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; could not be started: %2. Live view stopped.</source>
        <translation>Die Webcam „%1“ konnte nicht gestartet werden: %2. Die Live-Ansicht wurde beendet.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; sent no picture: live view stopped. Check that no other program is using it, then start live view again.</source>
        <translation>Die Webcam „%1“ hat kein Bild gesendet: Die Live-Ansicht wurde beendet. Prüfen Sie, ob kein anderes Programm sie verwendet, und starten Sie die Live-Ansicht dann erneut.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is no longer available: live view stopped. Switch it on or connect it again, then choose it in the camera list.</source>
        <translation>Die Kamera „%1“ ist nicht mehr verfügbar: Die Live-Ansicht wurde beendet. Schalten Sie sie ein oder schließen Sie sie wieder an und wählen Sie sie dann in der Kameraliste.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is about to switch itself off: live view stopped.</source>
        <translation>Die Kamera „%1“ schaltet sich gleich ab: Die Live-Ansicht wurde beendet.</translation>
    </message>
</context>
<context>
    <name>StopMotionController</name>
    <message>
        <source>Controls</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Start Live View</source>
        <translation>Live-Ansicht starten</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Resolution: </source>
        <translation>Auflösung: </translation>
    </message>
    <message>
        <source>Camera Status</source>
        <translation>Kamerastatus</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Kamera:</translation>
    </message>
    <message>
        <source>Expose as: </source>
        <translation>Belichten als: </translation>
    </message>
    <message>
        <source>Move capture camera back one frame</source>
        <translation>Aufnahmekamera ein Bild zurück</translation>
    </message>
    <message>
        <source>Move capture camera forward one frame</source>
        <translation>Aufnahmekamera ein Bild vor</translation>
    </message>
    <message>
        <source>Jump capture camera past the last stop-motion frame by the Expose as hold</source>
        <translation>Aufnahmekamera um die „Belichten als“-Dauer hinter das letzte Stop-Motion-Bild setzen</translation>
    </message>
    <message>
        <source>Capture camera frame</source>
        <translation>Kamerabild aufnehmen</translation>
    </message>
    <message>
        <source>Select a camera to change settings.</source>
        <translation>Wählen Sie eine Kamera, um Einstellungen zu ändern.</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Kameramodell</translation>
    </message>
    <message>
        <source>Camera Mode</source>
        <translation>Kameramodus</translation>
    </message>
    <message>
        <source>SHUTTER SPEED</source>
        <translation>VERSCHLUSSZEIT</translation>
    </message>
    <message>
        <source>APERTURE</source>
        <translation>BLENDE</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>EXPOSURE</source>
        <translation>BELICHTUNG</translation>
    </message>
    <message>
        <source>LIVE OFFSET</source>
        <translation>LIVE-VERSATZ</translation>
    </message>
    <message>
        <source>Live View Offset</source>
        <translation>Versatz der Live-Ansicht</translation>
    </message>
    <message>
        <source>WHITE BALANCE</source>
        <translation>WEISSABGLEICH</translation>
    </message>
    <message>
        <source>KELVIN</source>
        <translation>KELVIN</translation>
    </message>
    <message>
        <source>PICTURE STYLE</source>
        <translation>BILDSTIL</translation>
    </message>
    <message>
        <source>IMAGE QUALITY</source>
        <translation>BILDQUALITÄT</translation>
    </message>
    <message>
        <source>Zoom in to check focus</source>
        <translation>Zur Fokusprüfung vergrößern</translation>
    </message>
    <message>
        <source>Set focus check location</source>
        <translation>Ort der Fokusprüfung festlegen</translation>
    </message>
    <message>
        <source>Test Shot</source>
        <translation>Testaufnahme</translation>
    </message>
    <message>
        <source>Manual Focus</source>
        <translation>Manueller Fokus</translation>
    </message>
    <message>
        <source>Focus: </source>
        <translation>Fokus: </translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Manuelle Belichtung</translation>
    </message>
    <message>
        <source>Exposure: </source>
        <translation>Belichtung: </translation>
    </message>
    <message>
        <source>Brightness: </source>
        <translation>Helligkeit: </translation>
    </message>
    <message>
        <source>Contrast: </source>
        <translation>Kontrast: </translation>
    </message>
    <message>
        <source>Gain: </source>
        <translation>Verstärkung: </translation>
    </message>
    <message>
        <source>Saturation: </source>
        <translation>Sättigung: </translation>
    </message>
    <message>
        <source>Manual White Balance</source>
        <translation>Manueller Weißabgleich</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp.: </translation>
    </message>
    <message>
        <source>Sharpness: </source>
        <translation>Schärfe: </translation>
    </message>
    <message>
        <source>Backlight Compensation</source>
        <translation>Gegenlichtkompensation</translation>
    </message>
    <message>
        <source>Image adjust</source>
        <translation>Bildanpassung</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Graustufen</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Schwarz &amp; Weiß</translation>
    </message>
    <message>
        <source>Color type:</source>
        <translation>Farbart:</translation>
    </message>
    <message>
        <source>Capture Review Time</source>
        <translation>Anzeigedauer der Aufnahme</translation>
    </message>
    <message>
        <source>Review Time: </source>
        <translation>Anzeigedauer: </translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Chroma-Key</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Key-Farbe aus der Ansicht oder der Oberfläche aufnehmen.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Key Color:</source>
        <translation>Key-Farbe:</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Toleranz:</translation>
    </message>
    <message>
        <source>Softness:</source>
        <translation>Weichheit:</translation>
    </message>
    <message>
        <source>Time Lapse</source>
        <translation>Zeitraffer</translation>
    </message>
    <message>
        <source>Interval (sec): </source>
        <translation>Intervall (s): </translation>
    </message>
    <message>
        <source>Blackout all Screens</source>
        <translation>Alle Bildschirme abdunkeln</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>Bildschirm 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>Bildschirm 2</translation>
    </message>
    <message>
        <source>Screen 3</source>
        <translation>Bildschirm 3</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>No camera detected.</source>
        <translation>Keine Kamera erkannt.</translation>
    </message>
    <message>
        <source>No camera detected</source>
        <translation>Keine Kamera erkannt</translation>
    </message>
    <message>
        <source>- Select camera -</source>
        <translation>- Kamera wählen -</translation>
    </message>
    <message>
        <source>Stop Live View</source>
        <translation>Live-Ansicht stoppen</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation>Modus: %1</translation>
    </message>
    <message>
        <source>insert webcam name here</source>
        <translation>Name der Webcam</translation>
    </message>
    <message>
        <source>Mode: %1 - Battery: %2</source>
        <translation>Modus: %1 - Akku: %2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Choose or record the sound heard while the frames play.</source>
        <translation>Den Ton wählen oder aufnehmen, der beim Abspielen der Bilder zu hören ist.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Play the frames without a sound.</source>
        <translation>Die Bilder ohne Ton abspielen.</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Lautstärke des Tons</translation>
    </message>
    <message>
        <source>Volume: </source>
        <translation>Lautstärke: </translation>
    </message>
    <message>
        <source>it is too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>die Datei ist zu lang, das Programm hält höchstens 2 GB eines Klangs (etwa 100 Minuten in Stereo bei 44.100 Hz)</translation>
    </message>
    <message>
        <source>its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>ihre Abtastrate liegt außerhalb von 1.000 bis 384.000 Hz</translation>
    </message>
    <message>
        <source>it is damaged: its header promises more sound than the file holds</source>
        <translation>die Datei ist beschädigt: ihr Kopf verspricht mehr Ton, als die Datei enthält</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>die Datei enthält keinen Ton</translation>
    </message>
    <message>
        <source>it is not a WAV file the program reads</source>
        <translation>keine WAV-Datei, die das Programm liest</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 kann nicht abgespielt werden: %2</translation>
    </message>
</context>
<context>
    <name>StopMotionControls</name>
    <message>
        <source>Stop Motion controls</source>
        <translation>Stop-Motion-Steuerung</translation>
    </message>
    <message>
        <source>Capture, live-view onion, and preview quality controls.</source>
        <translation>Steuerelemente für Aufnahme, Live-Zwiebelhaut und Vorschauqualität.</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame</source>
        <translation>Aktuelle Live-Ansicht / aktuelles Kamerabild aufnehmen</translation>
    </message>
    <message>
        <source>Previous capture opacity over live view (higher = stronger onion)</source>
        <translation>Deckkraft der vorherigen Aufnahme über der Live-Ansicht (höher = stärkere Zwiebelhaut)</translation>
    </message>
    <message>
        <source>Start Capturing</source>
        <translation>Aufnahme starten</translation>
    </message>
    <message>
        <source>Stop Capturing</source>
        <translation>Aufnahme beenden</translation>
    </message>
</context>
<context>
    <name>StopMotionSession</name>
    <message>
        <source>Stop Motion</source>
        <translation>Stop-Motion</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… und %n weitere</numerusform>
            <numerusform>… und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Captures Not Moved</source>
        <translation>Aufnahmen nicht verschoben</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>%n Aufnahmedatei konnte nicht neben das Projekt nach „%1“ verschoben werden. Sie bleibt in „%2“:
%3</numerusform>
            <numerusform>%n Aufnahmedateien konnten nicht neben das Projekt nach „%1“ verschoben werden. Sie bleiben in „%2“:
%3</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved Stop Motion Captures</source>
        <translation>Nicht gespeicherte Stop-Motion-Aufnahmen</translation>
    </message>
    <message>
        <source>An earlier run of the program ended while an unsaved project had stop-motion captures. Save them into this new project, discard them, or cancel to keep them for later?</source>
        <translation>Ein früherer Programmlauf wurde beendet, während ein nicht gespeichertes Projekt Stop-Motion-Aufnahmen hatte. Sollen sie in diesem neuen Projekt gespeichert oder verworfen werden, oder möchten Sie abbrechen, um sie für später aufzubewahren?</translation>
    </message>
    <message>
        <source>Captures Not Copied</source>
        <translation>Aufnahmen nicht kopiert</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>%n Aufnahmedatei konnte nicht in den Aufnahmeordner des Projekts „%1“ kopiert werden, daher wurde das Projekt dort nicht gespeichert. Es bleibt, wie es war, mit seinen Aufnahmen in „%2“:
%3</numerusform>
            <numerusform>%n Aufnahmedateien konnten nicht in den Aufnahmeordner des Projekts „%1“ kopiert werden, daher wurde das Projekt dort nicht gespeichert. Es bleibt, wie es war, mit seinen Aufnahmen in „%2“:
%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved back from &quot;%1&quot; after the failed save. They stay there:
%2</source>
        <translation>
            <numerusform>%n Aufnahmedatei konnte nach dem fehlgeschlagenen Speichern nicht aus „%1“ zurückverschoben werden. Sie bleibt dort:
%2</numerusform>
            <numerusform>%n Aufnahmedateien konnten nach dem fehlgeschlagenen Speichern nicht aus „%1“ zurückverschoben werden. Sie bleiben dort:
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The captures in &quot;%1&quot; could not be taken into this project: the folder is in use or not a private folder of yours. They stay there.</source>
        <translation>Die Aufnahmen in „%1“ konnten nicht in dieses Projekt übernommen werden: Der Ordner wird verwendet oder ist kein privater Ordner von Ihnen. Sie bleiben dort.</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not join this project: another has the same name. They stay where they are and are offered again at the next start:
%1</source>
        <translation>
            <numerusform>%n Aufnahmedatei konnte diesem Projekt nicht hinzugefügt werden: Eine andere hat denselben Namen. Sie bleibt, wo sie ist, und wird beim nächsten Start erneut angeboten:
%1</numerusform>
            <numerusform>%n Aufnahmedateien konnten diesem Projekt nicht hinzugefügt werden: Andere haben denselben Namen. Sie bleiben, wo sie sind, und werden beim nächsten Start erneut angeboten:
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The capture files could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;.</source>
        <translation>Die Aufnahmedateien konnten nicht neben das Projekt nach „%1“ verschoben werden. Sie bleiben in „%2“.</translation>
    </message>
    <message>
        <source>The capture files could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;.</source>
        <translation>Die Aufnahmedateien konnten nicht in den Aufnahmeordner „%1“ des Projekts kopiert werden, daher wurde das Projekt dort nicht gespeichert. Es bleibt, wie es war, mit seinen Aufnahmen in „%2“.</translation>
    </message>
</context>
<context>
    <name>StopMotionTestShotsPage</name>
    <message>
        <source>Width: %1</source>
        <translation>Breite: %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Höhe: %1</translation>
    </message>
    <message>
        <source>Aperture: %1</source>
        <translation>Blende: %1</translation>
    </message>
    <message>
        <source>Shutter Speed: %1</source>
        <translation>Verschlusszeit: %1</translation>
    </message>
    <message>
        <source>ISO: %1</source>
        <translation>ISO: %1</translation>
    </message>
    <message>
        <source>Picture Style: %1</source>
        <translation>Bildstil: %1</translation>
    </message>
    <message>
        <source>Image Quality: %1</source>
        <translation>Bildqualität: %1</translation>
    </message>
    <message>
        <source>White Balance: %1</source>
        <translation>Weißabgleich: %1</translation>
    </message>
    <message>
        <source>Color Temperature: %1</source>
        <translation>Farbtemperatur: %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushLibrary</name>
    <message>
        <source>Copy of %1</source>
        <translation>Kopie von %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushPanelWidget</name>
    <message>
        <source>Drag to reorder. Right-click for preset actions.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Ziehen zum Umsortieren. Rechtsklick für Vorgabe-Aktionen.
Strg+Klick oder Umschalt+Klick für Mehrfachauswahl, dann Rechtsklick zum Löschen.</translation>
    </message>
    <message>
        <source>Right-click to delete this custom stamp.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Rechtsklick, um diesen eigenen Stempel zu löschen.
Strg+Klick oder Umschalt+Klick für Mehrfachauswahl, dann Rechtsklick zum Löschen.</translation>
    </message>
    <message>
        <source>Delete %1 Selected Presets…</source>
        <translation>%1 ausgewählte Vorgaben löschen…</translation>
    </message>
    <message>
        <source>Update with Current Settings</source>
        <translation>Mit aktuellen Einstellungen aktualisieren</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Export preset…</source>
        <translation>Vorgabe exportieren…</translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation>Löschen…</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Vorgabe umbenennen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Vorgabe löschen</translation>
    </message>
    <message>
        <source>Delete preset &quot;%1&quot;?</source>
        <translation>Vorgabe „%1“ löschen?</translation>
    </message>
    <message>
        <source>%1 presets</source>
        <translation>%1 Vorgaben</translation>
    </message>
    <message>
        <source>Delete Presets</source>
        <translation>Vorgaben löschen</translation>
    </message>
    <message>
        <source>Delete %1 selected presets?

%2</source>
        <translation>%1 ausgewählte Vorgaben löschen?

%2</translation>
    </message>
    <message>
        <source>Export Brush Preset</source>
        <translation>Pinselvorgabe exportieren</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush);;All files (*)</source>
        <translation>Pinselpakete (*.vkbrush);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Delete %1 Selected Custom Stamps…</source>
        <translation>%1 ausgewählte eigene Stempel löschen…</translation>
    </message>
    <message>
        <source>Delete custom stamp…</source>
        <translation>Eigenen Stempel löschen…</translation>
    </message>
    <message>
        <source>Delete custom stamp &quot;%1&quot;?

This removes the imported PNG(s) from your library and any saved presets that use this stamp. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>Eigenen Stempel „%1“ löschen?

Dadurch werden die importierten PNG-Dateien aus Ihrer Bibliothek entfernt, ebenso alle gespeicherten Vorgaben, die diesen Stempel verwenden. Striche, die schon in diesem Projekt sind, behalten beim Speichern der Datei ihre eingebettete Kopie.</translation>
    </message>
    <message>
        <source>Delete Custom Stamp</source>
        <translation>Eigenen Stempel löschen</translation>
    </message>
    <message>
        <source>%1 custom stamps</source>
        <translation>%1 eigene Stempel</translation>
    </message>
    <message>
        <source>Delete %1 selected custom stamps?

%2

This removes the imported PNG(s) from your library and any saved presets that use them. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>%1 ausgewählte eigene Stempel löschen?

%2

Dadurch werden die importierten PNG-Dateien aus Ihrer Bibliothek entfernt, ebenso alle gespeicherten Vorgaben, die sie verwenden. Striche, die schon in diesem Projekt sind, behalten beim Speichern der Datei ihre eingebettete Kopie.</translation>
    </message>
    <message>
        <source>Delete Custom Stamps</source>
        <translation>Eigene Stempel löschen</translation>
    </message>
    <message>
        <source>Could not delete: %1</source>
        <translation>Konnte nicht gelöscht werden: %1</translation>
    </message>
    <message>
        <source>The brush library could not be saved.</source>
        <translation>Die Pinselbibliothek konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Import Brush Pack</source>
        <translation>Pinselpaket importieren</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush *.abr);;Brush packs (*.vkbrush);;Adobe brush presets (*.abr);;All files (*)</source>
        <translation>Pinselpakete (*.vkbrush *.abr);;Pinselpakete (*.vkbrush);;Adobe-Pinselvorgaben (*.abr);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1

The stamps and textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Die Stempel und Texturen aus diesem Paket können verwendet werden, bis Vellumkin geschlossen wird, fehlen aber beim nächsten Start.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>%1 Vorgabe(n) importiert.

%2</translation>
    </message>
    <message>
        <source>No brush presets were imported.</source>
        <translation>Es wurden keine Pinselvorgaben importiert.</translation>
    </message>
    <message>
        <source>Import Stamp Images</source>
        <translation>Stempelbilder importieren</translation>
    </message>
    <message>
        <source>PNG images (*.png);;All files (*)</source>
        <translation>PNG-Bilder (*.png);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import Custom Stamp</source>
        <translation>Eigenen Stempel importieren</translation>
    </message>
    <message>
        <source>%1

The stamp can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Der Stempel kann verwendet werden, bis Vellumkin geschlossen wird, fehlt aber beim nächsten Start.</translation>
    </message>
    <message>
        <source>Imported 1 stamp variant.</source>
        <translation>1 Stempelvariante importiert.</translation>
    </message>
    <message>
        <source>Imported %1 stamp variants.</source>
        <translation>%1 Stempelvarianten importiert.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Drehung</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Scatter</source>
        <translation>Streuung</translation>
    </message>
    <message>
        <source>Angle jitter</source>
        <translation>Winkel-Zufall</translation>
    </message>
    <message>
        <source>Scale jitter</source>
        <translation>Größen-Zufall</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Hue jitter</source>
        <translation>Farbton-Zufall</translation>
    </message>
    <message>
        <source>Light jitter</source>
        <translation>Licht-Zufall</translation>
    </message>
    <message>
        <source>Sat jitter</source>
        <translation>Sätt.-Zufall</translation>
    </message>
    <message>
        <source>Alpha jitter</source>
        <translation>Alpha-Zufall</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Proportion</translation>
    </message>
    <message>
        <source>End fade</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Reset brush settings to defaults</source>
        <translation>Pinseleinstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Save the current brush settings as a named preset</source>
        <translation>Aktuelle Pinseleinstellungen als benannte Vorgabe speichern</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Vorgabe speichern</translation>
    </message>
    <message>
        <source>Import PNG images as a custom stamp brush</source>
        <translation>PNG-Bilder als eigenen Stempelpinsel importieren</translation>
    </message>
    <message>
        <source>Image stamp</source>
        <translation>Bildstempel</translation>
    </message>
    <message>
        <source>Import a brush preset or library pack (.vkbrush or Adobe .abr)</source>
        <translation>Pinselvorgabe oder Bibliothekspaket importieren (.vkbrush oder Adobe .abr)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export the current brush and its settings</source>
        <translation>Aktuellen Pinsel mit seinen Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Show or hide brush adjustment controls</source>
        <translation>Pinsel-Einstellungen zeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Adjust brush</source>
        <translation>Pinsel anpassen</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Follow stroke</source>
        <translation>Strich folgen</translation>
    </message>
    <message>
        <source>Lock to stroke</source>
        <translation>An Strich binden</translation>
    </message>
    <message>
        <source>Save Brush Preset</source>
        <translation>Pinselvorgabe speichern</translation>
    </message>
    <message>
        <source>Brush Library</source>
        <translation>Pinselbibliothek</translation>
    </message>
    <message>
        <source>Importing brushes…</source>
        <translation>Pinsel werden importiert …</translation>
    </message>
    <message>
        <source>Export All Presets…</source>
        <translation>Alle Vorgaben exportieren…</translation>
    </message>
    <message>
        <source>Export Brush Library</source>
        <translation>Pinselbibliothek exportieren</translation>
    </message>
    <message>
        <source>Imported %1 preset(s); %2 could not be imported.</source>
        <translation>%1 Vorgabe(n) importiert; %2 konnte(n) nicht importiert werden.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s), %2 texture(s) and no presets.</source>
        <translation>%1 Stempel und %2 Textur(en) importiert, keine Voreinstellungen.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s) and no presets.</source>
        <translation>%1 Stempel importiert, keine Voreinstellungen.</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>%1 Textur(en) importiert, keine Voreinstellungen.</translation>
    </message>
</context>
<context>
    <name>SwatchEditorPopup</name>
    <message>
        <source>Swatch name</source>
        <translation>Name des Farbfelds</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Edit swatch: %1</source>
        <translation>Farbfeld bearbeiten: %1</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
</context>
<context>
    <name>TemporaryCaptureRoot</name>
    <message>
        <source>The folder for captures of unsaved projects &quot;%1&quot; is not a private folder of yours (it is a link, belongs to someone else or is open to others).</source>
        <translation>Der Ordner für Aufnahmen nicht gespeicherter Projekte „%1“ ist kein privater Ordner von Ihnen (er ist ein Link, gehört jemand anderem oder ist für andere offen).</translation>
    </message>
    <message>
        <source>The folder for captures of unsaved projects &quot;%1&quot; was replaced by something that is not a private folder.</source>
        <translation>Der Ordner für Aufnahmen nicht gespeicherter Projekte „%1“ wurde durch etwas ersetzt, das kein privater Ordner ist.</translation>
    </message>
    <message>
        <source>No folder for captures of unsaved projects could be made in &quot;%1&quot;.</source>
        <translation>In „%1“ konnte kein Ordner für Aufnahmen nicht gespeicherter Projekte angelegt werden.</translation>
    </message>
</context>
<context>
    <name>TextPopup</name>
    <message>
        <source>Add Text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Text: </source>
        <translation>Text: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>Timeline panel containing the frame strip.</source>
        <translation>Zeitleisten-Bedienfeld mit dem Bildstreifen.</translation>
    </message>
</context>
<context>
    <name>TimelineSections</name>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>Das Vorschaubild von Bild %1 ist für eine so kleine Datei zu groß.</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Tools toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Tool buttons for selecting the current editing mode.</source>
        <translation>Werkzeugschaltflächen zum Wählen des aktuellen Bearbeitungsmodus.</translation>
    </message>
</context>
<context>
    <name>TopBar</name>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Linien</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>Füllungen</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figur</translation>
    </message>
    <message>
        <source>To Intersection</source>
        <translation>Bis Schnittpunkt</translation>
    </message>
    <message>
        <source>Eraser removal mode</source>
        <translation>Entfernungsmodus des Radiergummis</translation>
    </message>
    <message>
        <source>Eraser mode</source>
        <translation>Radiergummi-Modus</translation>
    </message>
    <message>
        <source>Standard: trim lines and subtract from fills. Lines: trim unfilled strokes only. Fills: subtract from filled shapes only. Segment: remove whole intersected segments. Figure: remove whole figures touched by the eraser. To Intersection: erase the whole stroke or segment span back to its nearest crossing with other ink.</source>
        <translation>Standard: Linien kürzen und von Füllungen abziehen. Linien: nur ungefüllte Striche kürzen. Füllungen: nur von gefüllten Formen abziehen. Segment: ganze geschnittene Segmente entfernen. Figur: ganze Figuren entfernen, die der Radiergummi berührt. Bis Schnittpunkt: den ganzen Strich oder Segmentabschnitt bis zur nächsten Kreuzung mit anderer Tinte radieren.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Obere Werkzeugleiste</translation>
    </message>
    <message>
        <source>Application menu bar and contextual drawing options.</source>
        <translation>Menüleiste des Programms und kontextbezogene Zeichenoptionen.</translation>
    </message>
    <message>
        <source>Application menu bar</source>
        <translation>Menüleiste des Programms</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Breite: </translation>
    </message>
    <message>
        <source>Precision: </source>
        <translation>Präzision: </translation>
    </message>
    <message>
        <source>Smoothing: </source>
        <translation>Glättung: </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Farbe: </translation>
    </message>
    <message>
        <source>Set segment or brush thickness ([ / ])</source>
        <translation>Dicke von Segment oder Pinsel festlegen ([ / ])</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Dicke</translation>
    </message>
    <message>
        <source>Adjusts the active segment or brush thickness. Use [ and ] to change size.</source>
        <translation>Passt die Dicke des aktiven Segments oder Pinsels an. Mit [ und ] ändern Sie die Größe.</translation>
    </message>
    <message>
        <source>Set draw precision</source>
        <translation>Zeichenpräzision festlegen</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Präzision</translation>
    </message>
    <message>
        <source>Adjusts drawing precision for the draw tool.</source>
        <translation>Passt die Zeichenpräzision des Zeichenwerkzeugs an.</translation>
    </message>
    <message>
        <source>Smooth variable-width stroke transitions</source>
        <translation>Übergänge bei Strichen mit variabler Breite glätten</translation>
    </message>
    <message>
        <source>Stroke smoothing</source>
        <translation>Strichglättung</translation>
    </message>
    <message>
        <source>Adjusts smoothing used when building draw-stroke outlines.</source>
        <translation>Passt die Glättung beim Aufbau der Umrisse von Zeichenstrichen an.</translation>
    </message>
    <message>
        <source>Stabilize: </source>
        <translation>Stabilisieren: </translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake</source>
        <translation>Stiftzittern und Handwackeln verringern</translation>
    </message>
    <message>
        <source>Stabilization</source>
        <translation>Stabilisierung</translation>
    </message>
    <message>
        <source>Applies Gaussian smoothing to raw stroke points to reduce jitter.</source>
        <translation>Wendet eine Gaußsche Glättung auf die rohen Strichpunkte an, um Zittern zu verringern.</translation>
    </message>
    <message>
        <source>Snap the brush to nearby strokes. Alt temporarily inverts. Release near the start to close the stroke.</source>
        <translation>Pinsel an nahe Striche einrasten. Alt kehrt dies vorübergehend um. Nahe am Anfang loslassen, um den Strich zu schließen.</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Einrasten</translation>
    </message>
    <message>
        <source>Snaps the Draw brush to nearby existing strokes and can close a stroke on itself.</source>
        <translation>Lässt den Zeichenpinsel an nahe vorhandenen Strichen einrasten und kann einen Strich in sich schließen.</translation>
    </message>
    <message>
        <source>Snap distance in screen pixels. Smaller values require a closer approach.</source>
        <translation>Einrastabstand in Bildschirmpixeln. Kleinere Werte erfordern eine nähere Annäherung.</translation>
    </message>
    <message>
        <source>Snap distance</source>
        <translation>Einrastabstand</translation>
    </message>
    <message>
        <source>How close the pen must be to snap to a nearby stroke or to close on itself.</source>
        <translation>Wie nah der Stift sein muss, um an einem nahen Strich einzurasten oder sich zu schließen.</translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake while erasing</source>
        <translation>Stiftzittern und Handwackeln beim Radieren verringern</translation>
    </message>
    <message>
        <source>Eraser stabilization</source>
        <translation>Radiergummi-Stabilisierung</translation>
    </message>
    <message>
        <source>Trails the eraser behind the cursor to smooth hand shake in real time.</source>
        <translation>Lässt den Radiergummi dem Cursor nachlaufen, um Handwackeln in Echtzeit zu glätten.</translation>
    </message>
    <message>
        <source>IK Length: </source>
        <translation>IK-Länge: </translation>
    </message>
    <message>
        <source>IK chain length (Alt: full chain)</source>
        <translation>IK-Kettenlänge (Alt: ganze Kette)</translation>
    </message>
    <message>
        <source>IK chain length</source>
        <translation>IK-Kettenlänge</translation>
    </message>
    <message>
        <source>Sets how many parent segments are included in a normal IK drag. Alt still uses the full chain.</source>
        <translation>Legt fest, wie viele Elternsegmente bei normalem IK-Ziehen einbezogen werden. Alt verwendet weiterhin die ganze Kette.</translation>
    </message>
    <message>
        <source>Reach: </source>
        <translation>Reichweite: </translation>
    </message>
    <message>
        <source>How far apart clips can be before a placeholder bone is created. Increase this for wide figures such as broad shoulders.</source>
        <translation>Wie weit Clips voneinander entfernt sein dürfen, bevor ein Platzhalterknochen erstellt wird. Erhöhen Sie den Wert für breite Figuren, etwa mit breiten Schultern.</translation>
    </message>
    <message>
        <source>Placeholder reach</source>
        <translation>Platzhalter-Reichweite</translation>
    </message>
    <message>
        <source>Sets the maximum distance for creating placeholder bones between clips in the Handles tool.</source>
        <translation>Legt den maximalen Abstand für das Erstellen von Platzhalterknochen zwischen Clips im Griff-Werkzeug fest.</translation>
    </message>
    <message>
        <source>Stroke color</source>
        <translation>Strichfarbe</translation>
    </message>
    <message>
        <source>Opens the color picker for the active stroke or polyfill color.</source>
        <translation>Öffnet den Farbwähler für die aktive Strich- oder Polygonfüllungsfarbe.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Füllfarbe</translation>
    </message>
    <message>
        <source>Opens the color picker for the active fill color.</source>
        <translation>Öffnet den Farbwähler für die aktive Füllfarbe.</translation>
    </message>
    <message>
        <source>Remove Last Point</source>
        <translation>Letzten Punkt entfernen</translation>
    </message>
    <message>
        <source>Remove the most recently added polyfill point</source>
        <translation>Den zuletzt hinzugefügten Punkt der Polygonfüllung entfernen</translation>
    </message>
    <message>
        <source>Remove last polyfill point</source>
        <translation>Letzten Punkt der Polygonfüllung entfernen</translation>
    </message>
    <message>
        <source>Finalize Polyfill</source>
        <translation>Polygonfüllung abschließen</translation>
    </message>
    <message>
        <source>Create the current polyfill from the selected points</source>
        <translation>Die aktuelle Polygonfüllung aus den ausgewählten Punkten erstellen</translation>
    </message>
    <message>
        <source>Finalize polyfill</source>
        <translation>Polygonfüllung abschließen</translation>
    </message>
    <message>
        <source>Add Bone</source>
        <translation>Knochen hinzufügen</translation>
    </message>
    <message>
        <source>Drag on the picture to pull out a bone. Drag the white root joint to move the root.</source>
        <translation>Auf dem Bild ziehen, um einen Knochen herauszuziehen. Das weiße Wurzelgelenk ziehen, um die Wurzel zu verschieben.</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>Gebogen</translation>
    </message>
    <message>
        <source>Use straight bones or smooth curved guides for this image or clip</source>
        <translation>Gerade Knochen oder glatt gebogene Führungen für dieses Bild bzw. diesen Clip verwenden</translation>
    </message>
    <message>
        <source>Bone chain mode</source>
        <translation>Modus der Knochenkette</translation>
    </message>
    <message>
        <source>Flexi</source>
        <translation>Flexi</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Which style deform to use. Flexi is great for drawings. Image deforms images better.</source>
        <translation>Welche Art der Verformung verwendet wird. Flexi eignet sich gut für Zeichnungen. „Bild“ verformt Bilder besser.</translation>
    </message>
    <message>
        <source>Mesh solver</source>
        <translation>Gitter-Löser</translation>
    </message>
    <message>
        <source>Reset Curves</source>
        <translation>Kurven zurücksetzen</translation>
    </message>
    <message>
        <source>Restore automatic curved-bone handles for the entire skeleton</source>
        <translation>Automatische Griffe der gebogenen Knochen für das ganze Skelett wiederherstellen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the selected bone and attach its children to the bone&apos;s parent</source>
        <translation>Ausgewählten Knochen löschen und seine Kinder an das Elternteil des Knochens hängen</translation>
    </message>
    <message>
        <source>Delete Children</source>
        <translation>Mit Kindern löschen</translation>
    </message>
    <message>
        <source>Delete the selected bone and its skeleton descendants</source>
        <translation>Ausgewählten Knochen und seine Nachkommen im Skelett löschen</translation>
    </message>
    <message>
        <source>Paint Rigid</source>
        <translation>Starr malen</translation>
    </message>
    <message>
        <source>Paint parts of this image or clip that keep their shape in the mesh solve. Flex clears that paint.</source>
        <translation>Teile dieses Bildes oder Clips malen, die bei der Gitterberechnung ihre Form behalten. „Biegsam“ entfernt diese Bemalung.</translation>
    </message>
    <message>
        <source>Flex</source>
        <translation>Biegsam</translation>
    </message>
    <message>
        <source>The brush clears painted rigidity, so that area can bend again.</source>
        <translation>Der Pinsel entfernt gemalte Starrheit, damit sich dieser Bereich wieder biegen kann.</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Größe: </translation>
    </message>
    <message>
        <source>Rigidity brush size in picture pixels.</source>
        <translation>Größe des Starrheitspinsels in Bildpixeln.</translation>
    </message>
    <message>
        <source>Rigidity brush size</source>
        <translation>Größe des Starrheitspinsels</translation>
    </message>
    <message>
        <source>Edge: </source>
        <translation>Kante: </translation>
    </message>
    <message>
        <source>Triangle size for the selected image or clip, in picture pixels. Smaller edges follow bends more closely. Other meshes on the frame keep their own size.</source>
        <translation>Dreiecksgröße für das ausgewählte Bild bzw. den ausgewählten Clip, in Bildpixeln. Kürzere Kanten folgen Biegungen genauer. Andere Gitter im Bild behalten ihre eigene Größe.</translation>
    </message>
    <message>
        <source>Mesh edge length</source>
        <translation>Kantenlänge des Gitters</translation>
    </message>
    <message>
        <source>Bone edits change the current frame, or every selected frame. Right-click to apply the rig to other frames.</source>
        <translation>Knochenänderungen wirken auf das aktuelle Bild oder auf jedes ausgewählte Bild. Rechtsklick, um das Rig auf andere Bilder anzuwenden.</translation>
    </message>
    <message>
        <source>Cancel Polyfill</source>
        <translation>Polygonfüllung abbrechen</translation>
    </message>
    <message>
        <source>Cancel the current polyfill creation</source>
        <translation>Das Erstellen der aktuellen Polygonfüllung abbrechen</translation>
    </message>
    <message>
        <source>Cancel polyfill</source>
        <translation>Polygonfüllung abbrechen</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Bewegen</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Solo Rotate</source>
        <translation>Solo drehen</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Frei</translation>
    </message>
    <message>
        <source>Move tool drag mode</source>
        <translation>Ziehmodus des Bewegen-Werkzeugs</translation>
    </message>
    <message>
        <source>Move drag mode</source>
        <translation>Ziehmodus Bewegen</translation>
    </message>
    <message>
        <source>Move translates the selection. Rotate latches figure rotation (like holding Shift). Solo rotates the selected segment without its children (like holding Alt and Shift). Free moves a segment endpoint with length and rotation (like right-dragging).</source>
        <translation>„Bewegen“ verschiebt die Auswahl. „Drehen“ hält die Drehung der Figur fest (wie mit gedrückter Umschalt-Taste). „Solo drehen“ dreht das ausgewählte Segment ohne seine Kinder (wie mit gedrückter Alt- und Umschalt-Taste). „Frei“ bewegt einen Segmentendpunkt mit Länge und Drehung (wie beim Ziehen mit der rechten Maustaste).</translation>
    </message>
    <message>
        <source>Split Figure</source>
        <translation>Figur teilen</translation>
    </message>
    <message>
        <source>Split segment into new figure</source>
        <translation>Segment in neue Figur abtrennen</translation>
    </message>
    <message>
        <source>Split figure</source>
        <translation>Figur teilen</translation>
    </message>
    <message>
        <source>Breaks the selected segment branch away from the current figure into a new figure.</source>
        <translation>Trennt den ausgewählten Segmentzweig von der aktuellen Figur in eine neue Figur ab.</translation>
    </message>
    <message>
        <source>Set Temp Root</source>
        <translation>Temp. Wurzel setzen</translation>
    </message>
    <message>
        <source>Set temporary figure root</source>
        <translation>Temporäre Wurzel der Figur setzen</translation>
    </message>
    <message>
        <source>Set temp root</source>
        <translation>Temporäre Wurzel setzen</translation>
    </message>
    <message>
        <source>Sets or clears the temporary root used for figure movement and IK.</source>
        <translation>Setzt oder entfernt die temporäre Wurzel für Figurenbewegung und IK.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Wurzel ändern</translation>
    </message>
    <message>
        <source>Make the selected segment the figure&apos;s permanent root</source>
        <translation>Ausgewähltes Segment zur dauerhaften Wurzel der Figur machen</translation>
    </message>
    <message>
        <source>Change root</source>
        <translation>Wurzel ändern</translation>
    </message>
    <message>
        <source>Permanently changes the figure&apos;s root to the selected segment, rebuilding the parent chain (same as Ctrl+Alt+click).</source>
        <translation>Ändert die Wurzel der Figur dauerhaft auf das ausgewählte Segment und baut die Elternkette neu auf (wie Strg+Alt+Klick).</translation>
    </message>
    <message>
        <source>Convert selected point to a sharp corner</source>
        <translation>Ausgewählten Punkt in eine spitze Ecke umwandeln</translation>
    </message>
    <message>
        <source>Make sharp</source>
        <translation>Spitz machen</translation>
    </message>
    <message>
        <source>Convert selected point to a smooth curve from neighboring points</source>
        <translation>Ausgewählten Punkt in eine glatte Kurve aus den Nachbarpunkten umwandeln</translation>
    </message>
    <message>
        <source>Make smooth</source>
        <translation>Glatt machen</translation>
    </message>
    <message>
        <source>Unlock handles so they can be moved independently</source>
        <translation>Griffe entkoppeln, damit sie sich unabhängig bewegen lassen</translation>
    </message>
    <message>
        <source>Break handles</source>
        <translation>Griffe trennen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segmente</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Zeichnungen</translation>
    </message>
    <message>
        <source>Edit tool selection</source>
        <translation>Auswahl des Bearbeiten-Werkzeugs</translation>
    </message>
    <message>
        <source>Edit selection mode</source>
        <translation>Auswahlmodus Bearbeiten</translation>
    </message>
    <message>
        <source>All selects segment handles and drawings. Segments selects joints, roots, bend dots, and ellipse handles. Drawings selects strokes, their points, and Bezier handles.</source>
        <translation>„Alle“ wählt Segmentgriffe und Zeichnungen. „Segmente“ wählt Gelenke, Wurzeln, Biegepunkte und Ellipsengriffe. „Zeichnungen“ wählt Striche, ihre Punkte und Bézier-Griffe.</translation>
    </message>
    <message>
        <source>Hole Shapes</source>
        <translation>Lochformen</translation>
    </message>
    <message>
        <source>Cut interior shapes as holes</source>
        <translation>Innere Formen als Löcher ausschneiden</translation>
    </message>
    <message>
        <source>Hole shapes</source>
        <translation>Lochformen</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool cuts enclosed interior shapes out of the generated fill.</source>
        <translation>Wenn aktiviert, schneidet der Farbeimer umschlossene innere Formen aus der erzeugten Füllung aus.</translation>
    </message>
    <message>
        <source>All Strokes</source>
        <translation>Alle Striche</translation>
    </message>
    <message>
        <source>Count every stroke as a fill boundary</source>
        <translation>Jeden Strich als Füllgrenze zählen</translation>
    </message>
    <message>
        <source>All strokes</source>
        <translation>Alle Striche</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool treats every stroke as a barrier, including zero-width ink and sculpt-pinched sections, so fills do not leak through them.</source>
        <translation>Wenn aktiviert, behandelt der Farbeimer jeden Strich als Grenze, auch Tinte mit Breite null und durch Modellieren eingeschnürte Abschnitte, damit Füllungen nicht hindurchlaufen.</translation>
    </message>
    <message>
        <source>Gap Size: </source>
        <translation>Lückengröße: </translation>
    </message>
    <message>
        <source>Bridge small openings in linework so the fill doesn&apos;t leak out</source>
        <translation>Kleine Öffnungen in der Linienzeichnung überbrücken, damit die Füllung nicht ausläuft</translation>
    </message>
    <message>
        <source>Gap size</source>
        <translation>Lückengröße</translation>
    </message>
    <message>
        <source>Closes gaps up to this size in nearby linework before filling, so the bucket tool can still find an enclosed area across small openings.</source>
        <translation>Schließt vor dem Füllen Lücken bis zu dieser Größe in nahen Linien, damit der Farbeimer auch über kleine Öffnungen hinweg einen umschlossenen Bereich findet.</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Greifen</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Schieben</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Glätten</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Sculpt mode: grab, push, smooth, noise</source>
        <translation>Modellierungsmodus: Greifen, Schieben, Glätten, Rauschen</translation>
    </message>
    <message>
        <source>Sculpt mode</source>
        <translation>Modellierungsmodus</translation>
    </message>
    <message>
        <source>Draw Connected</source>
        <translation>Verbunden zeichnen</translation>
    </message>
    <message>
        <source>Combine the next strokes into one drawing. Finish or Esc ends it — it does not stay on.</source>
        <translation>Die nächsten Striche zu einer Zeichnung zusammenfassen. „Fertig“ oder Esc beendet es – es bleibt nicht aktiv.</translation>
    </message>
    <message>
        <source>Starts a one-time multi-stroke drawing. Later strokes join the same figure until you press Finish or Escape.</source>
        <translation>Startet eine einmalige Zeichnung aus mehreren Strichen. Spätere Striche gehören zur selben Figur, bis Sie „Fertig“ oder Escape drücken.</translation>
    </message>
    <message>
        <source>Inherit attached figure values</source>
        <translation>Werte der angehängten Figur übernehmen</translation>
    </message>
    <message>
        <source>Inherit attached figure stroke</source>
        <translation>Strich der angehängten Figur übernehmen</translation>
    </message>
    <message>
        <source>When enabled, attached line and circle tools inherit stroke values from the existing figure.</source>
        <translation>Wenn aktiviert, übernehmen angehängte Linien- und Kreiswerkzeuge die Strichwerte der vorhandenen Figur.</translation>
    </message>
    <message>
        <source>Relative Width</source>
        <translation>Relative Breite</translation>
    </message>
    <message>
        <source>Scale width with shape size</source>
        <translation>Breite mit der Formgröße skalieren</translation>
    </message>
    <message>
        <source>Relative width</source>
        <translation>Relative Breite</translation>
    </message>
    <message>
        <source>When enabled, shape stroke width scales with the dragged bounding box size.</source>
        <translation>Wenn aktiviert, skaliert die Strichbreite der Form mit der Größe des aufgezogenen Begrenzungsrahmens.</translation>
    </message>
    <message>
        <source>Auto Curve</source>
        <translation>Auto-Kurve</translation>
    </message>
    <message>
        <source>Infer smooth handles from the previous point direction</source>
        <translation>Glatte Griffe aus der Richtung des vorherigen Punkts ableiten</translation>
    </message>
    <message>
        <source>When enabled, new pen points get smooth Bezier handles automatically without click-drag.</source>
        <translation>Wenn aktiviert, erhalten neue Zeichenstift-Punkte automatisch glatte Bézier-Griffe, ohne Klicken und Ziehen.</translation>
    </message>
    <message>
        <source>Curve: </source>
        <translation>Kurve: </translation>
    </message>
    <message>
        <source>How strongly Auto Curve bends spans (0 = straight, 50 = default, 100 = very round)</source>
        <translation>Wie stark die Auto-Kurve Abschnitte biegt (0 = gerade, 50 = Standard, 100 = sehr rund)</translation>
    </message>
    <message>
        <source>Auto Curve strength</source>
        <translation>Stärke der Auto-Kurve</translation>
    </message>
    <message>
        <source>Corner rounding: </source>
        <translation>Eckenrundung: </translation>
    </message>
    <message>
        <source>Round corners (0 = sharp)</source>
        <translation>Ecken abrunden (0 = spitz)</translation>
    </message>
    <message>
        <source>Corner rounding</source>
        <translation>Eckenrundung</translation>
    </message>
    <message>
        <source>Star points: </source>
        <translation>Sternzacken: </translation>
    </message>
    <message>
        <source>Number of points on the star shape</source>
        <translation>Anzahl der Zacken der Sternform</translation>
    </message>
    <message>
        <source>Star points</source>
        <translation>Sternzacken</translation>
    </message>
    <message>
        <source>Star indent: </source>
        <translation>Sterneinzug: </translation>
    </message>
    <message>
        <source>Star indent depth (0 = regular)</source>
        <translation>Tiefe des Sterneinzugs (0 = regelmäßig)</translation>
    </message>
    <message>
        <source>Star indent</source>
        <translation>Sterneinzug</translation>
    </message>
    <message>
        <source>Pen pressure</source>
        <translation>Stiftdruck</translation>
    </message>
    <message>
        <source>Draw behind</source>
        <translation>Dahinter zeichnen</translation>
    </message>
    <message>
        <source>Fill the new circle or draw stroke</source>
        <translation>Den neuen Kreis oder Zeichenstrich füllen</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Gefüllt</translation>
    </message>
    <message>
        <source>Toggles whether the active circle or draw shape is filled.</source>
        <translation>Schaltet um, ob der aktive Kreis bzw. die aktive Zeichenform gefüllt ist.</translation>
    </message>
    <message>
        <source>Show segment nodes</source>
        <translation>Segmentknoten zeigen</translation>
    </message>
    <message>
        <source>Keyboard shortcuts (Settings)</source>
        <translation>Tastenkürzel (Einstellungen)</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel the current attach figure workflow</source>
        <translation>Das aktuelle Anhängen einer Figur abbrechen</translation>
    </message>
    <message>
        <source>Cancel attach figure</source>
        <translation>Figur anhängen abbrechen</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure attachment workflow.</source>
        <translation>Bricht das aktuelle zweistufige Anhängen einer Figur ab.</translation>
    </message>
    <message>
        <source>Detach Figure</source>
        <translation>Figur lösen</translation>
    </message>
    <message>
        <source>Detach attached figure</source>
        <translation>Angehängte Figur lösen</translation>
    </message>
    <message>
        <source>Detach figure</source>
        <translation>Figur lösen</translation>
    </message>
    <message>
        <source>Detaches the figure attached to the selected segment or root.</source>
        <translation>Löst die Figur, die am ausgewählten Segment bzw. an der Wurzel hängt.</translation>
    </message>
    <message>
        <source>Attach Figure</source>
        <translation>Figur anhängen</translation>
    </message>
    <message>
        <source>Attach figure to another</source>
        <translation>Figur an eine andere anhängen</translation>
    </message>
    <message>
        <source>Attach figure mode</source>
        <translation>Modus Figur anhängen</translation>
    </message>
    <message>
        <source>Starts a two-step attach mode for Move and IK. First click the root of the figure to attach, then click the target figure root or segment.</source>
        <translation>Startet einen zweistufigen Anhängemodus für Bewegen und IK. Klicken Sie zuerst auf die Wurzel der anzuhängenden Figur und dann auf die Wurzel oder ein Segment der Zielfigur.</translation>
    </message>
    <message>
        <source>Cancel the current join figures workflow</source>
        <translation>Das aktuelle Verbinden von Figuren abbrechen</translation>
    </message>
    <message>
        <source>Cancel join figures</source>
        <translation>Figuren verbinden abbrechen</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure join workflow.</source>
        <translation>Bricht das aktuelle zweistufige Verbinden von Figuren ab.</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Figuren verbinden</translation>
    </message>
    <message>
        <source>Join two figures into one</source>
        <translation>Zwei Figuren zu einer verbinden</translation>
    </message>
    <message>
        <source>Join figures mode</source>
        <translation>Modus Figuren verbinden</translation>
    </message>
    <message>
        <source>Starts a two-step join mode for Move and IK. First click the root of the figure to merge, then click the target figure root or segment to combine them into a single figure.</source>
        <translation>Startet einen zweistufigen Verbindungsmodus für Bewegen und IK. Klicken Sie zuerst auf die Wurzel der zu verschmelzenden Figur und dann auf die Wurzel oder ein Segment der Zielfigur, um beide zu einer Figur zu vereinen.</translation>
    </message>
    <message>
        <source>Clear Temp Root</source>
        <translation>Temp. Wurzel entfernen</translation>
    </message>
    <message>
        <source>Clear the temporary root for the selected figure</source>
        <translation>Temporäre Wurzel der ausgewählten Figur entfernen</translation>
    </message>
    <message>
        <source>Clear temp root</source>
        <translation>Temporäre Wurzel entfernen</translation>
    </message>
    <message>
        <source>Strength: </source>
        <translation>Stärke: </translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>Länge: </translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Strich: </translation>
    </message>
    <message>
        <source>Fill: </source>
        <translation>Füllung: </translation>
    </message>
    <message>
        <source>Draw behind (force fill to the back of the layer)</source>
        <translation>Dahinter zeichnen (Füllung auf der Ebene nach ganz hinten setzen)</translation>
    </message>
    <message>
        <source>Rig: this frame</source>
        <translation>Rig: dieses Bild</translation>
    </message>
    <message>
        <source>Rig: %1 frames</source>
        <translation>Rig: %1 Bilder</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>(No Recent Scenes)</source>
        <translation>(Keine zuletzt verwendeten Szenen)</translation>
    </message>
</context>
<context>
    <name>TurbulentDisplaceFxWidget</name>
    <message>
        <source>Turbulent Displace</source>
        <translation>Turbulentes Versetzen</translation>
    </message>
    <message>
        <source>Displacement</source>
        <translation>Versetzung</translation>
    </message>
    <message>
        <source>Turbulent</source>
        <translation>Turbulent</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Verdrehen</translation>
    </message>
    <message>
        <source>Bulge</source>
        <translation>Wölben</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Versatz X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Versatz Y</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Geschwindigkeit X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Geschwindigkeit Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Komplexität</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Entwicklung</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Entwicklungstempo</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Startwert</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Ränder fixieren</translation>
    </message>
</context>
<context>
    <name>TweenToFramePopup</name>
    <message>
        <source>Tween From Frame</source>
        <translation>Ab Bild interpolieren</translation>
    </message>
    <message>
        <source>Include Tweened Frames</source>
        <translation>Zwischenbilder einbeziehen</translation>
    </message>
    <message>
        <source>From Frame:</source>
        <translation>Von Bild:</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolation:</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file is kept: nothing will be saved over it.</source>
        <translation>%1: „%2“ konnte nicht gelesen werden. Die Datei bleibt erhalten: Nichts wird darüber gespeichert.</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file was kept as &quot;%3&quot;.</source>
        <translation>%1: „%2“ konnte nicht gelesen werden. Die Datei wurde als „%3“ aufbewahrt.</translation>
    </message>
    <message>
        <source>File Not Read</source>
        <translation>Datei nicht gelesen</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. They stay in the list for a start that can read them.</source>
        <translation>%1: konnten nicht aus „%2“ gelesen werden. Sie bleiben in der Liste, bis ein Start sie lesen kann.</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>This figure is already attached to the target figure.</source>
        <translation>Diese Figur ist bereits an die Zielfigur angehängt.</translation>
    </message>
    <message>
        <source>Can&apos;t change the root node of a figure
while it is attached to another figure.</source>
        <translation>Der Wurzelknoten einer Figur kann nicht geändert werden,
solange sie an eine andere Figur angehängt ist.</translation>
    </message>
</context>
<context>
    <name>ValueWheelWidget</name>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>VhsSceneFxWidget</name>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Spurlage</translation>
    </message>
    <message>
        <source>How solid the rolling snow bar is. Higher values fill it with static.</source>
        <translation>Wie dicht der wandernde Schneebalken ist. Höhere Werte füllen ihn mit Rauschen.</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Height of the snow bar and of each staggered section, in pixels.</source>
        <translation>Höhe des Schneebalkens und jedes versetzten Abschnitts, in Pixeln.</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Staffelung</translation>
    </message>
    <message>
        <source>How far each horizontal section slips sideways. Zero keeps the sections aligned.</source>
        <translation>Wie weit jeder waagerechte Abschnitt seitlich verrutscht. Null hält die Abschnitte bündig.</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Chroma</translation>
    </message>
    <message>
        <source>How far the color smears sideways, in pixels.</source>
        <translation>Wie weit die Farbe seitlich verschmiert, in Pixeln.</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Rauschen</translation>
    </message>
    <message>
        <source>Fine grain of the tape.</source>
        <translation>Feine Körnung des Bandes.</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Dropouts</translation>
    </message>
    <message>
        <source>Thin white (occasionally dark) lines across the full width. They pop on and off.</source>
        <translation>Dünne weiße (gelegentlich dunkle) Linien über die ganze Breite. Sie blitzen auf und verschwinden.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Verblassen</translation>
    </message>
    <message>
        <source>Washes the picture toward a faded magenta cast.</source>
        <translation>Wäscht das Bild zu einem verblassten Magentastich aus.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>How fast the tracking crawls. Zero holds the tears still.</source>
        <translation>Wie schnell die Spurlage wandert. Null hält die Risse still.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Stärke</translation>
    </message>
    <message>
        <source>How strongly the VHS look is mixed over the frame.</source>
        <translation>Wie stark der VHS-Look über das Bild gemischt wird.</translation>
    </message>
</context>
<context>
    <name>VideoImportRangeDialog</name>
    <message>
        <source>Import Video — Choose Range</source>
        <translation>Video importieren – Bereich wählen</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>This clip is %1 seconds long. Import at most %2 seconds.</source>
        <translation>Dieser Clip ist %1 Sekunden lang. Importieren Sie höchstens %2 Sekunden.</translation>
    </message>
    <message>
        <source>Could not determine clip length. Choose a start and end (at most %1 seconds).</source>
        <translation>Die Cliplänge konnte nicht ermittelt werden. Wählen Sie Anfang und Ende (höchstens %1 Sekunden).</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Anfang:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Länge:</translation>
    </message>
    <message>
        <source>%1 s (max %2 s)</source>
        <translation>%1 s (max. %2 s)</translation>
    </message>
</context>
<context>
    <name>VideoWriter</name>
    <message>
        <source>The video size must be positive and even (got %1 by %2).</source>
        <translation>Die Videogröße muss positiv und gerade sein (erhalten: %1 × %2).</translation>
    </message>
    <message>
        <source>The frame rate must be between 0 and 1000.</source>
        <translation>Die Bildrate muss zwischen 0 und 1000 liegen.</translation>
    </message>
    <message>
        <source>The video tool ffmpeg was not found.</source>
        <translation>Das Videoprogramm ffmpeg wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The video tool could not be started: %1</source>
        <translation>Das Videoprogramm konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The video is not open.</source>
        <translation>Das Video ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The video frame is empty.</source>
        <translation>Das Videobild ist leer.</translation>
    </message>
    <message>
        <source>The video tool stopped accepting frames.</source>
        <translation>Das Videoprogramm nimmt keine Bilder mehr an.</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>%1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The video tool ffprobe was not found.</source>
        <translation>Das Videoprogramm ffprobe wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Could not read the video: %1</source>
        <translation>Das Video konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The file holds no video stream.</source>
        <translation>Die Datei enthält keinen Videostream.</translation>
    </message>
    <message>
        <source>The video stream has no size.</source>
        <translation>Der Videostream hat keine Größe.</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Animation canvas</source>
        <translation>Animations-Arbeitsfläche</translation>
    </message>
    <message>
        <source>Main drawing canvas. Use the toolbar, menus, and keyboard shortcuts to edit the current frame.</source>
        <translation>Haupt-Zeichenfläche. Bearbeiten Sie das aktuelle Bild mit Werkzeugleiste, Menüs und Tastenkürzeln.</translation>
    </message>
    <message>
        <source>Add Strokes</source>
        <translation>Striche hinzufügen</translation>
    </message>
    <message>
        <source>Add strokes to selected segment (Alt/Option+click a drawing)</source>
        <translation>Striche zum ausgewählten Segment hinzufügen (Alt/Option+Klick auf eine Zeichnung)</translation>
    </message>
    <message>
        <source>Add strokes to segment</source>
        <translation>Striche zum Segment hinzufügen</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stop adding strokes to this figure (Esc)</source>
        <translation>Keine weiteren Striche zu dieser Figur hinzufügen (Esc)</translation>
    </message>
    <message>
        <source>Finish combining strokes</source>
        <translation>Zusammenfassen der Striche beenden</translation>
    </message>
    <message>
        <source>End Live Dynamics</source>
        <translation>Live-Dynamik beenden</translation>
    </message>
    <message>
        <source>Turn off live dynamics preview (Esc)</source>
        <translation>Live-Dynamikvorschau ausschalten (Esc)</translation>
    </message>
    <message>
        <source>End live dynamics preview</source>
        <translation>Live-Dynamikvorschau beenden</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed on the clip buffer (figure id %1).</source>
        <translation>Gruppen-GL-Export: QPainter::begin ist im Clip-Puffer fehlgeschlagen (Figur-ID %1).</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Nicht zur Bibliothek hinzugefügt:
%1</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>Die Bibliothek ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Zur Bibliothek hinzufügen</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Dateien wurden zur Bibliothek hinzugefügt.</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed after group FBO composite (figure id %1).</source>
        <translation>Gruppen-GL-Export: QPainter::begin ist nach dem Gruppen-FBO-Compositing fehlgeschlagen (Figur-ID %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(export scene) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure: QPainter::begin(export scene) ist nach dem Figuren-FBO-Compositing fehlgeschlagen (Figur-ID %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(layer FX) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure: QPainter::begin(layer FX) ist nach dem Figuren-FBO-Compositing fehlgeschlagen (Figur-ID %1).</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Licht</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Partikel</translation>
    </message>
    <message>
        <source>OpenGL 3.2 or newer is required (detected %1.%2). Update your graphics drivers or use a system with a supported GPU.</source>
        <translation>OpenGL 3.2 oder neuer ist erforderlich (erkannt: %1.%2). Aktualisieren Sie Ihre Grafiktreiber oder verwenden Sie ein System mit unterstützter GPU.</translation>
    </message>
    <message>
        <source>Your OpenGL driver does not support framebuffer blit, which Vellumkin needs for export and stamp rendering.</source>
        <translation>Ihr OpenGL-Treiber unterstützt kein Framebuffer-Blit, das Vellumkin für den Export und das Rendern von Stempeln benötigt.</translation>
    </message>
    <message>
        <source>No OpenGL context is available.</source>
        <translation>Kein OpenGL-Kontext verfügbar.</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Dieser Clip ist gesperrt.</translation>
    </message>
    <message>
        <source>OpenGL context was lost during layer FX composite (layer %1).</source>
        <translation>Der OpenGL-Kontext ging beim Compositing der Ebenen-FX verloren (Ebene %1).</translation>
    </message>
    <message>
        <source>Layer FX composite lost the export scene framebuffer (layer %1).</source>
        <translation>Das Compositing der Ebenen-FX hat den Framebuffer der Exportszene verloren (Ebene %1).</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed after layer FX composite (layer %1).</source>
        <translation>QPainter::begin(export scene) ist nach dem Compositing der Ebenen-FX fehlgeschlagen (Ebene %1).</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Ausgangsposition gesetzt</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Ausgangsposition</translation>
    </message>
    <message>
        <source>No current OpenGL context after makeCurrent() (export size %1x%2).</source>
        <translation>Kein aktueller OpenGL-Kontext nach makeCurrent() (Exportgröße %1x%2).</translation>
    </message>
    <message>
        <source>Framebuffer blit is not available in this OpenGL context (after makeCurrent).</source>
        <translation>Framebuffer-Blit ist in diesem OpenGL-Kontext nicht verfügbar (nach makeCurrent).</translation>
    </message>
    <message>
        <source>GL resources missing after initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</source>
        <translation>GL-Ressourcen fehlen nach initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</translation>
    </message>
    <message>
        <source>Export framebuffer check failed: %1</source>
        <translation>Prüfung des Export-Framebuffers fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed.</source>
        <translation>QPainter::begin(export scene) ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>exportSceneResolvedFbo-&gt;toImage() returned null (size %1x%2, glError=0x%3).</source>
        <translation>exportSceneResolvedFbo-&gt;toImage() hat null geliefert (Größe %1x%2, glError=0x%3).</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while creating a thumbnail.</source>
        <translation>Beim Erstellen einer Miniatur ist das OpenGL-Rendering fehlgeschlagen.</translation>
    </message>
    <message>
        <source>OpenGL export path returned false or produced no image (no earlier detail recorded).</source>
        <translation>Der OpenGL-Exportpfad hat false geliefert oder kein Bild erzeugt (kein früheres Detail aufgezeichnet).</translation>
    </message>
    <message>
        <source>timeline</source>
        <translation>Zeitleiste</translation>
    </message>
    <message>
        <source>clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source> -&gt; </source>
        <translation> -&gt; </translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Beside a picture or clip segment with no picture or frame set at the playhead: it goes on to the next one.</extracomment>
        <translation>Nächstes</translation>
    </message>
    <message>
        <source>The camera is hidden.</source>
        <translation>Die Kamera ist ausgeblendet.</translation>
    </message>
</context>
<context>
    <name>WaveFxWidget</name>
    <message>
        <source>Wave</source>
        <translation>Welle</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>Peak shift off the wave, in pixels. Negative flips the hump.</source>
        <translation>Spitzenversatz der Welle, in Pixeln. Negativ kehrt den Buckel um.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Distance from one crest to the next, in pixels.</source>
        <translation>Abstand von einem Wellenkamm zum nächsten, in Pixeln.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Slides the wave along its length, in degrees.</source>
        <translation>Verschiebt die Welle entlang ihrer Länge, in Grad.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>How fast the wave travels, in cycles per second.</source>
        <translation>Wie schnell die Welle wandert, in Zyklen pro Sekunde.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Winkel</translation>
    </message>
    <message>
        <source>Direction the wave travels. 0° ripples the figure up and down.</source>
        <translation>Richtung, in die die Welle wandert. 0° lässt die Figur auf und ab wogen.</translation>
    </message>
</context>
<context>
    <name>Webcam</name>
    <message>
        <source>it is not connected</source>
        <translation>das Gerät ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>it could not be opened</source>
        <translation>sie konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>WebcamCapture</name>
    <message>
        <source>it could not be started</source>
        <translation>sie konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>das Gerät ist nicht angeschlossen</translation>
    </message>
    <message>
        <source>it offers no picture format that can be used</source>
        <translation>sie bietet kein verwendbares Bildformat</translation>
    </message>
</context>
<context>
    <name>XYPadWidget</name>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Two-axis position pad.</source>
        <translation>Positionsfeld mit zwei Achsen.</translation>
    </message>
</context>
</TS>
