<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>ATLayerPanel</name>
    <message>
        <source>Layer Color</source>
        <translation>Couleur du calque</translation>
    </message>
    <message>
        <source>Duplicate Layer</source>
        <translation>Dupliquer le calque</translation>
    </message>
    <message>
        <source>Delete Layer</source>
        <translation>Supprimer le calque</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Calque %1</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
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
        <translation>Vent</translation>
    </message>
    <message>
        <source>Scene FX</source>
        <translation>FX de scène</translation>
    </message>
    <message>
        <source>Wind + FX</source>
        <translation>Vent + FX</translation>
    </message>
    <message>
        <source>Delete Clip Change</source>
        <translation>Supprimer le changement de clip</translation>
    </message>
    <message>
        <source>Delete Sound</source>
        <translation>Supprimer le son</translation>
    </message>
</context>
<context>
    <name>AboutPopup</name>
    <message>
        <source>About Vellumkin</source>
        <translation>À propos de Vellumkin</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Third-Party Licenses</source>
        <translation>Licences tierces</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>About dialog with product information and third-party license details.</source>
        <translation>Boîte de dialogue contenant les informations sur le produit et les licences tierces.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License v3 or later; it comes with no warranty.</source>
        <translation>Logiciel libre distribué sous la licence publique générale GNU v3 ou ultérieure ; il est fourni sans aucune garantie.</translation>
    </message>
    <message>
        <source>Vellumkin License</source>
        <translation>Licence de Vellumkin</translation>
    </message>
    <message>
        <source>Open the Vellumkin license file.</source>
        <translation>Ouvrir le fichier de licence de Vellumkin.</translation>
    </message>
    <message>
        <source>Third Party License Files</source>
        <translation>Fichiers de licences tierces</translation>
    </message>
    <message>
        <source>Open the folder containing third-party license files.</source>
        <translation>Ouvrir le dossier contenant les fichiers de licences tierces.</translation>
    </message>
    <message>
        <source>Vellumkin uses several open-source components. See the &quot;Third-Party Licenses&quot; tab for full attributions and license text.</source>
        <translation>Vellumkin utilise plusieurs composants open source. Consultez l&apos;onglet « Licences tierces » pour les attributions complètes et le texte des licences.</translation>
    </message>
    <message>
        <source>Vellumkin includes the following third-party components. Select a component to view its license and details.</source>
        <translation>Vellumkin comprend les composants tiers suivants. Sélectionnez un composant pour afficher sa licence et ses détails.</translation>
    </message>
    <message>
        <source>Qt is dynamically linked, so users may replace the Qt libraries. LGPL v3 incorporates GPL v3 (see /usr/share/common-licenses/GPL-3). The source code of Qt %1 is available at https://download.qt.io/archive/qt/%2/%1/single/.</source>
        <translation>Qt est lié dynamiquement : les utilisateurs peuvent donc remplacer les bibliothèques Qt. La LGPL v3 intègre la GPL v3 (voir /usr/share/common-licenses/GPL-3). Le code source de Qt %1 est disponible à l&apos;adresse https://download.qt.io/archive/qt/%2/%1/single/.</translation>
    </message>
    <message>
        <source>Cross-platform application framework: UI, multimedia, and OpenGL.</source>
        <translation>Framework d&apos;applications multiplateforme : interface, multimédia et OpenGL.</translation>
    </message>
    <message>
        <source>2D rigid-body physics simulation.</source>
        <translation>Simulation physique 2D de corps rigides.</translation>
    </message>
    <message>
        <source>Polygon clipping and offsetting for vector shapes.</source>
        <translation>Découpage et décalage de polygones pour les formes vectorielles.</translation>
    </message>
    <message>
        <source>Constrained Delaunay triangulation for fill, collider and skin meshes.</source>
        <translation>Triangulation de Delaunay contrainte pour les maillages de remplissage, de collision et de peau.</translation>
    </message>
    <message>
        <source>CGAL&apos;s triangulation packages are licensed under the GPL v3 or later and its support library under the LGPL v3 or later; this is one reason Vellumkin as a whole is licensed under the GPL v3 or later.</source>
        <translation>Les modules de triangulation de CGAL sont distribués sous licence GPL v3 ou ultérieure, et sa bibliothèque de support sous licence LGPL v3 ou ultérieure ; c&apos;est l&apos;une des raisons pour lesquelles Vellumkin dans son ensemble est distribué sous licence GPL v3 ou ultérieure.</translation>
    </message>
    <message>
        <source>Sparse linear solves for skin meshes.</source>
        <translation>Résolution de systèmes linéaires creux pour les maillages de peau.</translation>
    </message>
    <message>
        <source>Data compression (PNG, PSD layers and file I/O).</source>
        <translation>Compression de données (PNG, calques PSD et lecture/écriture de fichiers).</translation>
    </message>
    <message>
        <source>Image processing for stop-motion capture.</source>
        <translation>Traitement d&apos;image pour la capture stop motion.</translation>
    </message>
    <message>
        <source>Only the core and imgproc modules are used. OpenCV is dynamically linked, so users may replace the OpenCV libraries.</source>
        <translation>Seuls les modules core et imgproc sont utilisés. OpenCV est lié dynamiquement : les utilisateurs peuvent donc remplacer les bibliothèques OpenCV.</translation>
    </message>
    <message>
        <source>JPEG decode and encode for camera live-view frames.</source>
        <translation>Décodage et encodage JPEG des images de visée en direct de la caméra.</translation>
    </message>
    <message>
        <source>Based in part on the work of the Independent JPEG Group.</source>
        <translation>Basé en partie sur les travaux de l&apos;Independent JPEG Group.</translation>
    </message>
    <message>
        <source>Reading and writing sound files (WAV, MP3, FLAC, Ogg).</source>
        <translation>Lecture et écriture de fichiers son (WAV, MP3, FLAC, Ogg).</translation>
    </message>
    <message>
        <source>Dynamically linked, so users may replace the library.</source>
        <translation>Lié dynamiquement : les utilisateurs peuvent donc remplacer la bibliothèque.</translation>
    </message>
    <message>
        <source>Time-preserving pitch shifting for sound keyframe effects.</source>
        <translation>Changement de hauteur sans modifier la durée, pour les effets des images clés de son.</translation>
    </message>
    <message>
        <source>Game-controller input for motion drives.</source>
        <translation>Entrée de manette de jeu pour piloter le mouvement.</translation>
    </message>
    <message>
        <source>DSLR tethered capture and live view.</source>
        <translation>Capture connectée et visée en direct des reflex (DSLR).</translation>
    </message>
    <message>
        <source>Reading GLB motion for the built-in pose and action library.</source>
        <translation>Lecture des mouvements GLB pour la bibliothèque de poses et d&apos;actions intégrée.</translation>
    </message>
    <message>
        <source>Includes JSON for Modern C++ (MIT License).</source>
        <translation>Inclut JSON for Modern C++ (licence MIT).</translation>
    </message>
    <message>
        <source>Video decode for Import Video, and MP4 and GIF export.</source>
        <translation>Décodage vidéo pour Importer une vidéo, et export MP4 et GIF.</translation>
    </message>
    <message>
        <source>Run as the separate ffmpeg and ffprobe programs of the system and invoked via QProcess; not linked. The system&apos;s build includes GPL components (such as x264), which makes those programs GPL v2 or later.</source>
        <translation>Exécutés en tant que programmes ffmpeg et ffprobe distincts du système et appelés via QProcess ; non liés. La version du système comprend des composants GPL (comme x264), ce qui place ces programmes sous GPL v2 ou ultérieure.</translation>
    </message>
    <message>
        <source>User interface typeface.</source>
        <translation>Police de l&apos;interface utilisateur.</translation>
    </message>
    <message>
        <source>Bundled from the system&apos;s Inter font files.</source>
        <translation>Fournie à partir des fichiers de police Inter du système.</translation>
    </message>
    <message>
        <source>License:</source>
        <translation>Licence :</translation>
    </message>
    <message>
        <source>Used for:</source>
        <translation>Utilisé pour :</translation>
    </message>
    <message>
        <source>Homepage:</source>
        <translation>Site web :</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Remarque :</translation>
    </message>
    <message>
        <source>License text unavailable.</source>
        <translation>Texte de la licence indisponible.</translation>
    </message>
    <message>
        <source>English speech recognition for Apply Lip Sync.</source>
        <translation>Reconnaissance de la parole anglaise pour Appliquer la synchro labiale.</translation>
    </message>
    <message>
        <source>With SphinxBase, linked into the separate vellumkin-lipsync analyzer that the program runs; it reads the system&apos;s US English model.</source>
        <translation>Avec SphinxBase, lié à l&apos;analyseur séparé vellumkin-lipsync que le programme exécute ; il lit le modèle d&apos;anglais américain du système.</translation>
    </message>
</context>
<context>
    <name>AdvancedTimeline</name>
    <message>
        <source>Advanced Timeline</source>
        <translation>Timeline avancée</translation>
    </message>
    <message>
        <source>Advanced multi-layer timeline view.</source>
        <translation>Vue de la timeline avancée multicalque.</translation>
    </message>
    <message>
        <source>Add Content Layer</source>
        <translation>Ajouter un calque de contenu</translation>
    </message>
    <message>
        <source>Adjust frame width</source>
        <translation>Ajuster la largeur des images</translation>
    </message>
</context>
<context>
    <name>AppUpdater</name>
    <message>
        <source>Automatic updates are not available in this build. Vellumkin is updated together with your system&apos;s packages.</source>
        <translation>Les mises à jour automatiques ne sont pas disponibles dans cette version. Vellumkin est mis à jour avec les paquets de votre système.</translation>
    </message>
</context>
<context>
    <name>AssetBrowser</name>
    <message>
        <source>Audio Library</source>
        <translation>Bibliothèque audio</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, recording, and organizing audio assets.</source>
        <translation>Boîte de dialogue pour parcourir, importer, charger, enregistrer et organiser les ressources audio.</translation>
    </message>
    <message>
        <source>Audio search</source>
        <translation>Recherche audio</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio categories</source>
        <translation>Catégories audio</translation>
    </message>
    <message>
        <source>Show Audio Folder</source>
        <translation>Afficher le dossier audio</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the sounds to another category.</source>
        <translation>Seules les catégories vides peuvent être supprimées.
Pour supprimer la catégorie, déplacez les sons dans une autre catégorie.</translation>
    </message>
    <message>
        <source>Background Library</source>
        <translation>Bibliothèque d&apos;arrière-plans</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, loading, and organizing background assets.</source>
        <translation>Boîte de dialogue pour parcourir, importer, charger et organiser les arrière-plans.</translation>
    </message>
    <message>
        <source>Background search</source>
        <translation>Recherche d&apos;arrière-plans</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Arrière-plans</translation>
    </message>
    <message>
        <source>Background categories</source>
        <translation>Catégories d&apos;arrière-plans</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Afficher le dossier de la bibliothèque</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the backgrounds to another category.</source>
        <translation>Seules les catégories vides peuvent être supprimées.
Pour supprimer la catégorie, déplacez les arrière-plans dans une autre catégorie.</translation>
    </message>
    <message>
        <source>Figure Library</source>
        <translation>Bibliothèque de figures</translation>
    </message>
    <message>
        <source>Dialog for browsing, importing, and organizing figure library items.</source>
        <translation>Boîte de dialogue pour parcourir, importer et organiser les éléments de la bibliothèque de figures.</translation>
    </message>
    <message>
        <source>Figure search</source>
        <translation>Recherche de figures</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Figure categories</source>
        <translation>Catégories de figures</translation>
    </message>
    <message>
        <source>Only empty categories can be deleted.
To delete the category, move the figure to another category.</source>
        <translation>Seules les catégories vides peuvent être supprimées.
Pour supprimer la catégorie, déplacez la figure dans une autre catégorie.</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nouvelle catégorie</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>That category name cannot be used.</source>
        <translation>Ce nom de catégorie ne peut pas être utilisé.</translation>
    </message>
    <message>
        <source>That category already exists.</source>
        <translation>Cette catégorie existe déjà.</translation>
    </message>
    <message>
        <source>The category folder %1 could not be made.</source>
        <translation>Le dossier de catégorie %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Unable to delete default categories.</source>
        <translation>Impossible de supprimer les catégories par défaut.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this category?
</source>
        <translation>Voulez-vous vraiment supprimer cette catégorie ?
</translation>
    </message>
    <message>
        <source>The category folder %1 could not be deleted.</source>
        <translation>Le dossier de catégorie %1 n&apos;a pas pu être supprimé.</translation>
    </message>
    <message>
        <source>Unable to rename default categories.</source>
        <translation>Impossible de renommer les catégories par défaut.</translation>
    </message>
    <message>
        <source>Unable to move included figures.</source>
        <translation>Impossible de déplacer les figures incluses.</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Sans catégorie</translation>
    </message>
    <message>
        <source>The category folder %1 holds files the library does not show.
To delete the category, remove them from the folder first.</source>
        <translation>Le dossier de catégorie %1 contient des fichiers que la bibliothèque n&apos;affiche pas.
Pour supprimer la catégorie, retirez-les d&apos;abord du dossier.</translation>
    </message>
    <message>
        <source>A name may hold only the letters A to Z, digits, &quot;_&quot; and spaces.</source>
        <translation>Un nom ne peut contenir que les lettres A à Z, des chiffres, « _ » et des espaces.</translation>
    </message>
    <message>
        <source>Unable to rename the category.</source>
        <translation>Impossible de renommer la catégorie.</translation>
    </message>
    <message>
        <source>Unable to move the file.</source>
        <translation>Impossible de déplacer le fichier.</translation>
    </message>
</context>
<context>
    <name>AssetCategoryList</name>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
</context>
<context>
    <name>AudioItem</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Lire le son</translation>
    </message>
    <message>
        <source>Play sound</source>
        <translation>Lire le son</translation>
    </message>
    <message>
        <source>Use This Sound.</source>
        <translation>Utiliser ce son.</translation>
    </message>
    <message>
        <source>Use this sound</source>
        <translation>Utiliser ce son</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop sound</source>
        <translation>Arrêter le son</translation>
    </message>
    <message>
        <source>Play %1</source>
        <translation>Lire %1</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>Arrêter %1</translation>
    </message>
    <message>
        <source>Use %1</source>
        <translation>Utiliser %1</translation>
    </message>
</context>
<context>
    <name>AudioLibrary</name>
    <message>
        <source>Sound Files(*.wav *.mp3)</source>
        <translation>Fichiers son(*.wav *.mp3)</translation>
    </message>
    <message>
        <source>Record audio</source>
        <translation>Enregistrer du son</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Add more sounds to the audio library.</source>
        <translation>Ajouter d&apos;autres sons à la bibliothèque audio.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Load an audio file directly into the frame.</source>
        <translation>Charger un fichier audio directement dans l&apos;image.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Impossible de lire le son : aucun périphérique de sortie audio n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>Add Sounds</source>
        <translation>Ajouter des sons</translation>
    </message>
    <message>
        <source>Add Sound</source>
        <translation>Ajouter un son</translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>Le dossier de destination contient déjà un fichier nommé %1.</translation>
    </message>
    <message>
        <source>The sound %1 could not be copied into the audio folder %2.</source>
        <translation>Le son %1 n&apos;a pas pu être copié dans le dossier audio %2.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Voulez-vous vraiment supprimer cet élément ?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Choisir un nom</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>The sound %1 is already in the audio library.</source>
        <translation>Le son %1 est déjà dans la sonothèque.</translation>
    </message>
    <message>
        <source>The sound %1 cannot be played:
%2</source>
        <translation>Le son %1 ne peut pas être lu :
%2</translation>
    </message>
    <message>
        <source>the file could not be decoded.</source>
        <translation>le fichier n&apos;a pas pu être décodé.</translation>
    </message>
    <message>
        <source>%1 is neither an MP3 nor a WAV file.</source>
        <translation>%1 n&apos;est ni un fichier MP3 ni un fichier WAV.</translation>
    </message>
    <message>
        <source>%1 converts to a sound without samples: nothing was added.</source>
        <translation>Une fois converti, %1 donne un son sans échantillons : rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Impossible de supprimer le fichier.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Impossible de renommer le fichier.</translation>
    </message>
</context>
<context>
    <name>AudioRecordingPopup</name>
    <message>
        <source>Audio Recording</source>
        <translation>Enregistrement audio</translation>
    </message>
    <message>
        <source>Save and Insert</source>
        <translation>Enregistrer et insérer</translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Périphérique : </translation>
    </message>
    <message>
        <source>Sample rate: </source>
        <translation>Fréquence d&apos;échantillonnage : </translation>
    </message>
    <message>
        <source>Sample format: </source>
        <translation>Format d&apos;échantillon : </translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>Mono 8-Bits</source>
        <translation>Mono 8 bits</translation>
    </message>
    <message>
        <source>Stereo 8-Bits</source>
        <translation>Stéréo 8 bits</translation>
    </message>
    <message>
        <source>Mono 16-Bits</source>
        <translation>Mono 16 bits</translation>
    </message>
    <message>
        <source>Stereo 16-Bits</source>
        <translation>Stéréo 16 bits</translation>
    </message>
    <message>
        <source>Audio input device to record</source>
        <translation>Périphérique d&apos;entrée audio à enregistrer</translation>
    </message>
    <message>
        <source>Sample rate (44.1 kHz = CD)</source>
        <translation>Fréquence d&apos;échantillonnage (44,1 kHz = CD)</translation>
    </message>
    <message>
        <source>Channels and bits per sample</source>
        <translation>Canaux et bits par échantillon</translation>
    </message>
    <message>
        <source>Save recording and add it to the current frame.</source>
        <translation>Enregistrer la prise et l&apos;ajouter à l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Start or stop recording</source>
        <translation>Démarrer ou arrêter l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Play or stop the current recording</source>
        <translation>Lire ou arrêter l&apos;enregistrement actuel</translation>
    </message>
    <message>
        <source>Pause or resume recording</source>
        <translation>Mettre en pause ou reprendre l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Pause or resume playback</source>
        <translation>Mettre en pause ou reprendre la lecture</translation>
    </message>
    <message>
        <source>Refresh list of connected audio input devices</source>
        <translation>Actualiser la liste des périphériques d&apos;entrée audio connectés</translation>
    </message>
    <message>
        <source>Dialog for recording audio, reviewing it, and inserting it into the current frame.</source>
        <translation>Boîte de dialogue pour enregistrer de l&apos;audio, l&apos;écouter et l&apos;insérer dans l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>The audio input could not be opened. Check that it is connected and enabled in the system&apos;s sound settings.</source>
        <translation>L&apos;entrée audio n&apos;a pas pu être ouverte. Vérifiez qu&apos;elle est branchée et activée dans les paramètres audio du système.</translation>
    </message>
    <message>
        <source>The microphone gave no sound. Check that it is connected, enabled and not muted in the system&apos;s sound settings.</source>
        <translation>Le microphone ne donne aucun son. Vérifiez qu&apos;il est branché, activé et non coupé dans les paramètres audio du système.</translation>
    </message>
    <message>
        <source>The recording stopped at the largest size a WAV file can hold.
What was recorded until then is kept.</source>
        <translation>L&apos;enregistrement s&apos;est arrêté à la taille maximale qu&apos;un fichier WAV peut contenir.
Ce qui a été enregistré jusque-là est conservé.</translation>
    </message>
    <message>
        <source>The recording stopped because its file could not be written (is the disk full?).
What was recorded until then is kept.</source>
        <translation>L&apos;enregistrement s&apos;est arrêté car son fichier n&apos;a pas pu être écrit (le disque est-il plein ?).
Ce qui a été enregistré jusque-là est conservé.</translation>
    </message>
    <message>
        <source>The microphone stopped giving sound, so the recording stopped.
What was recorded until then is kept.</source>
        <translation>Le microphone a cessé de donner du son, l&apos;enregistrement s&apos;est donc arrêté.
Ce qui a été enregistré jusque-là est conservé.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Impossible de lire le son : aucun périphérique de sortie audio n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>%1 could not be written.</source>
        <translation>%1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1</source>
        <translation>Impossible d&apos;enregistrer le fichier WAV :
%1</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
The folder %1 could not be created.</source>
        <translation>Impossible d&apos;enregistrer le fichier WAV :
Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Failed to save WAV file:
%1 is already taken, and the take could not be renamed: %2</source>
        <translation>Impossible d&apos;enregistrer le fichier WAV :
%1 est déjà utilisé, et la prise n&apos;a pas pu être renommée : %2</translation>
    </message>
</context>
<context>
    <name>BackgroundItem</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
</context>
<context>
    <name>Backgrounds</name>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Fichiers image(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Charger</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Ajouter des images</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Voulez-vous vraiment supprimer cet élément ?
</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Choisir un nom</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>The destination folder already has a file called %1.</source>
        <translation>Le dossier de destination contient déjà un fichier nommé %1.</translation>
    </message>
    <message>
        <source>The picture %1 could not be copied into the background folder %2.</source>
        <translation>L&apos;image %1 n&apos;a pas pu être copiée dans le dossier des arrière-plans %2.</translation>
    </message>
    <message>
        <source>The picture %1 is already in the background library.</source>
        <translation>L&apos;image %1 est déjà dans la bibliothèque de fonds.</translation>
    </message>
    <message>
        <source>Add more backgrounds to the backgrounds library.</source>
        <translation>Ajouter d&apos;autres arrière-plans à la bibliothèque d&apos;arrière-plans.</translation>
    </message>
    <message>
        <source>Load a background file directly into the scene.</source>
        <translation>Charger un fichier d&apos;arrière-plan directement dans la scène.</translation>
    </message>
    <message>
        <source>Backgrounds</source>
        <translation>Arrière-plans</translation>
    </message>
    <message>
        <source>The picture %1 could not be made the background.

%2</source>
        <translation>L&apos;image %1 n&apos;a pas pu devenir l&apos;arrière-plan.

%2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be read: it was not added to the background library.</source>
        <translation>L&apos;image %1 est illisible : elle n&apos;a pas été ajoutée à la bibliothèque d&apos;arrière-plans.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Impossible de supprimer le fichier.</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Impossible de renommer le fichier.</translation>
    </message>
</context>
<context>
    <name>BigLibrary</name>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Add more figures to the library.</source>
        <translation>Ajouter d&apos;autres figures à la bibliothèque.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importer un fichier de bibliothèque</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Non ajouté à la bibliothèque :
%1</translation>
    </message>
    <message>
        <source>Add Items</source>
        <translation>Ajouter des éléments</translation>
    </message>
    <message>
        <source>Library Items (*.vklib)</source>
        <translation>Éléments de bibliothèque (*.vklib)</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>Impossible de renommer les figures incluses.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Choisir un nom</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Impossible de renommer le fichier.</translation>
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
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Limit overflow</source>
        <translation>Limiter le débordement</translation>
    </message>
    <message>
        <source>Keep the bloom inside the figure instead of spreading past the edge.</source>
        <translation>Garder le bloom à l&apos;intérieur de la figure au lieu de le laisser déborder du contour.</translation>
    </message>
</context>
<context>
    <name>BlurFxWidget</name>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Blur type</source>
        <translation>Type de flou</translation>
    </message>
    <message>
        <source>Gaussian
Directional
Radial
Spin</source>
        <translation>Gaussien
Directionnel
Radial
Rotatif</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Centre X</translation>
    </message>
    <message>
        <source>Horizontal origin, as a percent of the figure</source>
        <translation>Origine horizontale, en pourcentage de la figure</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Centre Y</translation>
    </message>
    <message>
        <source>Vertical origin, as a percent of the figure</source>
        <translation>Origine verticale, en pourcentage de la figure</translation>
    </message>
</context>
<context>
    <name>BrushStripRowWidget</name>
    <message>
        <source>Add or remove favorite</source>
        <translation>Ajouter ou retirer des favoris</translation>
    </message>
    <message>
        <source>Drag to reorder. Right-click for preset actions.</source>
        <translation>Glisser pour réordonner. Clic droit pour les actions du préréglage.</translation>
    </message>
</context>
<context>
    <name>Canon</name>
    <message>
        <source>Camera</source>
        <translation>Appareil photo</translation>
    </message>
    <message>
        <source>AC Power</source>
        <translation>Secteur</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Pleine</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>The picture from the camera could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>La photo de l&apos;appareil n&apos;a pas pu être écrite dans « %1 ». Vérifiez que le disque a de la place et que le dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is in use by another program. Close that program (or unmount the camera) and try again.</source>
        <translation>L&apos;appareil « %1 » est utilisé par un autre programme. Fermez ce programme (ou démontez l&apos;appareil) et réessayez.</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; from the camera could not be read. Please try again.</source>
        <translation>L&apos;image « %1 » de l&apos;appareil n&apos;a pas pu être lue. Veuillez réessayer.</translation>
    </message>
    <message>
        <source>it did not take back the shutter speed for the picture (%1)</source>
        <translation>il n&apos;a pas repris la vitesse d&apos;obturation prévue pour la photo (%1)</translation>
    </message>
    <message>
        <source>it is busy</source>
        <translation>il est occupé</translation>
    </message>
    <message>
        <source>it does not support this</source>
        <translation>il ne prend pas cela en charge</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>l&apos;appareil n&apos;est pas connecté</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>il n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>camera error 0x%1</source>
        <translation>erreur de l&apos;appareil 0x%1</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; from the camera was not taken: its name is not that of a picture. Please try again.</source>
        <translation>Le fichier « %1 » de l&apos;appareil n&apos;a pas été récupéré : son nom n&apos;est pas celui d&apos;une image. Veuillez réessayer.</translation>
    </message>
</context>
<context>
    <name>CanonLabels</name>
    <message>
        <source>Auto: Ambience Priority</source>
        <translation>Auto : priorité ambiance</translation>
    </message>
    <message>
        <source>Daylight</source>
        <translation>Lumière du jour</translation>
    </message>
    <message>
        <source>Cloudy</source>
        <translation>Nuageux</translation>
    </message>
    <message>
        <source>Tungsten</source>
        <translation>Tungstène</translation>
    </message>
    <message>
        <source>Fluorescent</source>
        <translation>Fluorescent</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Color Temperature</source>
        <translation>Température de couleur</translation>
    </message>
    <message>
        <source>Custom 1</source>
        <translation>Personnalisé 1</translation>
    </message>
    <message>
        <source>Custom 2</source>
        <translation>Personnalisé 2</translation>
    </message>
    <message>
        <source>Custom 3</source>
        <translation>Personnalisé 3</translation>
    </message>
    <message>
        <source>Manual 2</source>
        <translation>Manuel 2</translation>
    </message>
    <message>
        <source>Manual 3</source>
        <translation>Manuel 3</translation>
    </message>
    <message>
        <source>Manual 4</source>
        <translation>Manuel 4</translation>
    </message>
    <message>
        <source>Manual 5</source>
        <translation>Manuel 5</translation>
    </message>
    <message>
        <source>Custom 4</source>
        <translation>Personnalisé 4</translation>
    </message>
    <message>
        <source>Custom 5</source>
        <translation>Personnalisé 5</translation>
    </message>
    <message>
        <source>Auto: White Priority</source>
        <translation>Auto : priorité blanc</translation>
    </message>
    <message>
        <source>User 1</source>
        <translation>Utilisateur 1</translation>
    </message>
    <message>
        <source>User 2</source>
        <translation>Utilisateur 2</translation>
    </message>
    <message>
        <source>User 3</source>
        <translation>Utilisateur 3</translation>
    </message>
    <message>
        <source>Computer 1</source>
        <translation>Ordinateur 1</translation>
    </message>
    <message>
        <source>Computer 2</source>
        <translation>Ordinateur 2</translation>
    </message>
    <message>
        <source>Computer 3</source>
        <translation>Ordinateur 3</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>Faithful</source>
        <translation>Fidèle</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Fine Detail</source>
        <translation>Détails fins</translation>
    </message>
</context>
<context>
    <name>ChangeResPopup</name>
    <message>
        <source>Scene Resolution</source>
        <translation>Résolution de la scène</translation>
    </message>
    <message>
        <source>Please enter a valid size.</source>
        <translation>Veuillez saisir une taille valide.</translation>
    </message>
    <message>
        <source>Please choose dimensions larger than 100.</source>
        <translation>Veuillez choisir des dimensions supérieures à 100.</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Largeur : </translation>
    </message>
    <message>
        <source>Height: </source>
        <translation>Hauteur : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CharacterPanel</name>
    <message>
        <source>Switch character. Click the name to rename.</source>
        <translation>Changer de personnage. Cliquez sur le nom pour le renommer.</translation>
    </message>
    <message>
        <source>Character name</source>
        <translation>Nom du personnage</translation>
    </message>
    <message>
        <source>Character options</source>
        <translation>Options du personnage</translation>
    </message>
    <message>
        <source>Add to Frame</source>
        <translation>Ajouter à l&apos;image</translation>
    </message>
    <message>
        <source>Place visible clips on the Animation frame you were on</source>
        <translation>Placer les clips visibles sur l&apos;image d&apos;animation où vous étiez</translation>
    </message>
    <message>
        <source>Add a blank clip to this character</source>
        <translation>Ajouter un clip vide à ce personnage</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Nouveau clip</translation>
    </message>
    <message>
        <source>Humanoid Rig</source>
        <translation>Rig humanoïde</translation>
    </message>
    <message>
        <source>Add clips from the selected figure</source>
        <translation>Ajouter les clips de la figure sélectionnée</translation>
    </message>
    <message>
        <source>From Figure</source>
        <translation>Depuis la figure</translation>
    </message>
    <message>
        <source>Import a Photoshop file as clips</source>
        <translation>Importer un fichier Photoshop comme clips</translation>
    </message>
    <message>
        <source>Import Photoshop</source>
        <translation>Importer Photoshop</translation>
    </message>
    <message>
        <source>Remove the selected clip from this character</source>
        <translation>Retirer le clip sélectionné de ce personnage</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Add clips here, then Add to Frame to place them on the Animation timeline.</source>
        <translation>Ajoutez des clips ici, puis Ajouter à l&apos;image pour les placer sur la timeline Animation.</translation>
    </message>
    <message>
        <source>New Character…</source>
        <translation>Nouveau personnage…</translation>
    </message>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Verrouillé — ne peut pas être modifié ni sélectionné sur la planche.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>Le clip actif reste visible pendant que vous le modifiez.</translation>
    </message>
    <message>
        <source>Add a humanoid clip set (head, torso, arms, and legs)</source>
        <translation>Ajouter un jeu de clips humanoïde (tête, torse, bras et jambes)</translation>
    </message>
    <message>
        <source>This character already has a humanoid clip set</source>
        <translation>Ce personnage a déjà un jeu de clips humanoïde</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Importer un fichier Photoshop</translation>
    </message>
    <message>
        <source>Photoshop Files (*.psd *.psb)</source>
        <translation>Fichiers Photoshop (*.psd *.psb)</translation>
    </message>
    <message>
        <source>Duplicate Character</source>
        <translation>Dupliquer le personnage</translation>
    </message>
    <message>
        <source>Delete Character</source>
        <translation>Supprimer le personnage</translation>
    </message>
    <message>
        <source>this character</source>
        <translation>ce personnage</translation>
    </message>
    <message>
        <source>Delete “%1”? Figures already on the Animation timeline are kept.</source>
        <translation>Supprimer « %1 » ? Les figures déjà placées sur la timeline Animation sont conservées.</translation>
    </message>
</context>
<context>
    <name>CharacterPartListWidget</name>
    <message>
        <source>Locked — can&apos;t be edited or selected on the board.</source>
        <translation>Verrouillé — ne peut pas être modifié ni sélectionné sur la planche.</translation>
    </message>
    <message>
        <source>The active clip stays visible while you edit it.</source>
        <translation>Le clip actif reste visible pendant que vous le modifiez.</translation>
    </message>
</context>
<context>
    <name>ChromaKeyFxWidget</name>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustation (chroma key)</translation>
    </message>
    <message>
        <source>Key Color</source>
        <translation>Couleur d&apos;incrustation</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Prélever la couleur d&apos;incrustation dans la vue ou l&apos;interface.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Adoucissement</translation>
    </message>
</context>
<context>
    <name>ChromaSceneFxWidget</name>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Aberration chromatique</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Quantité</translation>
    </message>
</context>
<context>
    <name>ClipHandlesTool</name>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Retourner</translation>
    </message>
</context>
<context>
    <name>ColorAdjustSceneFxWidget</name>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Brightness in photographic stops.</source>
        <translation>Luminosité en diaphragmes photographiques.</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Lifts or lowers the whole picture.</source>
        <translation>Éclaircit ou assombrit toute l&apos;image.</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Spreads the picture away from middle gray.</source>
        <translation>Éloigne l&apos;image du gris moyen.</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Brightens or darkens the midtones.</source>
        <translation>Éclaircit ou assombrit les tons moyens.</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Lifts or crushes the dark parts.</source>
        <translation>Éclaircit ou écrase les zones sombres.</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>Lifts or pulls down the bright parts.</source>
        <translation>Éclaircit ou atténue les zones claires.</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Warmer toward yellow, cooler toward blue.</source>
        <translation>Plus chaud vers le jaune, plus froid vers le bleu.</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Nuance</translation>
    </message>
    <message>
        <source>Shifts between green and magenta.</source>
        <translation>Décale entre le vert et le magenta.</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Teinte chromatique</translation>
    </message>
    <message>
        <source>Rotates every color around the wheel, in degrees.</source>
        <translation>Fait tourner chaque couleur sur le cercle chromatique, en degrés.</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Color intensity. All the way down is black and white.</source>
        <translation>Intensité des couleurs. Tout en bas, l&apos;image est en noir et blanc.</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Boosts the quieter colors and leaves the ones that are already strong.</source>
        <translation>Renforce les couleurs discrètes et laisse celles qui sont déjà fortes.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Délavé</translation>
    </message>
    <message>
        <source>Lifts the blacks toward a washed film gray.</source>
        <translation>Remonte les noirs vers un gris de pellicule délavée.</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Virage partiel</translation>
    </message>
    <message>
        <source>Warms the highlights and cools the shadows. The other direction swaps that.</source>
        <translation>Réchauffe les hautes lumières et refroidit les ombres. L&apos;autre sens inverse l&apos;effet.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>How strongly the grade is mixed over the frame.</source>
        <translation>Force avec laquelle l&apos;étalonnage est mélangé à l&apos;image.</translation>
    </message>
    <message>
        <source>Neutral</source>
        <translation>Neutre</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Vintage</source>
        <translation>Vintage</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Noir &amp; blanc</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>Chaud</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>Froid</translation>
    </message>
    <message>
        <source>Vivid</source>
        <translation>Vif</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Contraste élevé</translation>
    </message>
    <message>
        <source>Faded</source>
        <translation>Délavé</translation>
    </message>
    <message>
        <source>Bleach</source>
        <translation>Sans blanchiment</translation>
    </message>
    <message>
        <source>Cinematic</source>
        <translation>Cinéma</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nuit</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Réglage des couleurs</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>A starting grade. The sliders stay editable.</source>
        <translation>Un étalonnage de départ. Les curseurs restent modifiables.</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
</context>
<context>
    <name>ColorPaletteStore</name>
    <message>
        <source>Essentials</source>
        <translation>Essentiels</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Your palettes could not be saved: %1 could not be read nor set aside, and saving would write over the palettes it holds.</source>
        <translation>Vos palettes n&apos;ont pas pu être enregistrées : %1 n&apos;a pu être ni lu ni mis de côté, et l&apos;enregistrement écraserait les palettes qu&apos;il contient.</translation>
    </message>
    <message>
        <source>Its folder could not be created.</source>
        <translation>Son dossier n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Your palettes could not be saved to %1.
%2</source>
        <translation>Vos palettes n&apos;ont pas pu être enregistrées dans %1.
%2</translation>
    </message>
    <message>
        <source>Palettes</source>
        <translation>Palettes</translation>
    </message>
    <message>
        <source>%1

Palette changes are kept only until Vellumkin closes.</source>
        <translation>%1

Les modifications des palettes ne sont conservées que jusqu&apos;à la fermeture de Vellumkin.</translation>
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
        <translation>Modifier une palette intégrée</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a built-in palette. Create a custom copy to edit?</source>
        <translation>« %1 » est une palette intégrée. Créer une copie personnalisée pour la modifier ?</translation>
    </message>
    <message>
        <source>Copy of %1</source>
        <translation>Copie de %1</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Nouvelle palette</translation>
    </message>
    <message>
        <source>Invalid palette file.</source>
        <translation>Fichier de palette non valide.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>Impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>No palettes found in file.</source>
        <translation>Aucune palette trouvée dans le fichier.</translation>
    </message>
    <message>
        <source>Imported palette</source>
        <translation>Palette importée</translation>
    </message>
    <message>
        <source>The palette no longer exists.</source>
        <translation>La palette n&apos;existe plus.</translation>
    </message>
    <message>
        <source>Your palettes</source>
        <translation>Vos palettes</translation>
    </message>
</context>
<context>
    <name>ColorPickerBrushPage</name>
    <message>
        <source>Brush settings are not available here.</source>
        <translation>Les réglages du pinceau ne sont pas disponibles ici.</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>X Scale</source>
        <translation>Échelle X</translation>
    </message>
    <message>
        <source>Y Scale</source>
        <translation>Échelle Y</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Tint with fill color</source>
        <translation>Teinter avec la couleur de remplissage</translation>
    </message>
    <message>
        <source>Save the current fill texture settings as a named preset</source>
        <translation>Enregistrer les réglages actuels de texture de remplissage comme préréglage nommé</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Import a custom image texture</source>
        <translation>Importer une texture image personnalisée</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>Import a fill texture library pack</source>
        <translation>Importer un pack de bibliothèque de textures de remplissage</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export the current fill texture library</source>
        <translation>Exporter la bibliothèque actuelle de textures de remplissage</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>No Texture</source>
        <translation>Aucune texture</translation>
    </message>
    <message>
        <source>Delete custom texture…</source>
        <translation>Supprimer la texture personnalisée…</translation>
    </message>
    <message>
        <source>Favorite Fill Texture</source>
        <translation>Texture de remplissage favorite</translation>
    </message>
    <message>
        <source>The fill texture library could not be saved to %1.</source>
        <translation>La bibliothèque de textures de remplissage n&apos;a pas pu être enregistrée dans %1.</translation>
    </message>
    <message>
        <source>Save Fill Texture Preset</source>
        <translation>Enregistrer le préréglage de texture de remplissage</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Import Custom Texture</source>
        <translation>Importer une texture personnalisée</translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.webp);;All files (*)</source>
        <translation>Images (*.png *.jpg *.jpeg *.webp);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Preserve original colors</source>
        <translation>Conserver les couleurs d&apos;origine</translation>
    </message>
    <message>
        <source>Imported %1 (%2×%3).</source>
        <translation>%1 importé (%2×%3).</translation>
    </message>
    <message>
        <source>Import Fill Texture Pack</source>
        <translation>Importer un pack de textures de remplissage</translation>
    </message>
    <message>
        <source>Fill texture packs (*.vkfill);;All files (*)</source>
        <translation>Packs de textures de remplissage (*.vkfill);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1

The textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Les textures apportées par ce pack sont utilisables jusqu&apos;à la fermeture de Vellumkin, mais manqueront au prochain démarrage.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>Préréglage(s) importé(s) : %1.

%2</translation>
    </message>
    <message>
        <source>No fill texture presets were imported.</source>
        <translation>Aucun préréglage de texture de remplissage n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Export Fill Texture Library</source>
        <translation>Exporter la bibliothèque de textures de remplissage</translation>
    </message>
    <message>
        <source>There are no saved fill texture presets to export.</source>
        <translation>Aucun préréglage de texture de remplissage enregistré à exporter.</translation>
    </message>
    <message>
        <source>Delete Custom Texture</source>
        <translation>Supprimer la texture personnalisée</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your custom texture library?

Projects already using this texture will keep their current appearance until reloaded.</source>
        <translation>Supprimer « %1 » de votre bibliothèque de textures personnalisées ?

Les projets qui utilisent déjà cette texture garderont leur apparence actuelle jusqu&apos;à leur rechargement.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Pin open</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Pin color picker open</source>
        <translation>Garder le sélecteur de couleur ouvert</translation>
    </message>
    <message>
        <source>Unlink color</source>
        <translation>Délier la couleur</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close color picker</source>
        <translation>Fermer le sélecteur de couleur</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Uni</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Edit gradient color stops</source>
        <translation>Modifier les points de couleur du dégradé</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Gradient angle</source>
        <translation>Angle du dégradé</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pick a color from this app (viewer or UI).</source>
        <translation>Prélever une couleur dans l&apos;application (vue ou interface).</translation>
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
        <translation>Couleur — Modification</translation>
    </message>
    <message>
        <source>Linked · %1</source>
        <translation>Liée · %1</translation>
    </message>
    <message>
        <source>Linked</source>
        <translation>Liée</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Désépingler</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>%1 texture(s) importée(s), aucun préréglage.</translation>
    </message>
</context>
<context>
    <name>ColorizeFxWidget</name>
    <message>
        <source>Colorize</source>
        <translation>Coloriser</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Playback controls</source>
        <translation>Commandes de lecture</translation>
    </message>
    <message>
        <source>Playback, frame navigation, and onion skin controls.</source>
        <translation>Commandes de lecture, de navigation entre les images et de pelure d&apos;oignon.</translation>
    </message>
    <message>
        <source>Add keyframe from tween figure</source>
        <translation>Ajouter une image clé depuis la figure interpolée</translation>
    </message>
    <message>
        <source>Step:</source>
        <translation>Pas :</translation>
    </message>
    <message>
        <source>Tween step hold frame count</source>
        <translation>Images tenues par pas</translation>
    </message>
    <message>
        <source>Onion Skin Settings</source>
        <translation>Réglages de la pelure d&apos;oignon</translation>
    </message>
</context>
<context>
    <name>CreateEyesDialog</name>
    <message>
        <source>Open, half closed, and shut, then the pupil looking left and right. This preview does not change the rest pose.</source>
        <translation>Ouvert, mi-clos et fermé, puis la pupille regardant à gauche et à droite. Cet aperçu ne modifie pas la pose de repos.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
    </message>
    <message>
        <source>Half</source>
        <translation>Mi-clos</translation>
    </message>
    <message>
        <source>Shut</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Créer des yeux</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Yeux</translation>
    </message>
    <message>
        <source>Two eyes</source>
        <translation>Deux yeux</translation>
    </message>
    <message>
        <source>Both eyes in one clip. One look moves both pupils. Off builds a single eye.</source>
        <translation>Les deux yeux dans un seul clip. Un regard déplace les deux pupilles. Désactivé, un seul œil est créé.</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Lids</source>
        <translation>Paupières</translation>
    </message>
    <message>
        <source>Blink closes both lids. Upper Lid and Lower Lid move each one. Lid Angle slants them: left is outside, right is inside.</source>
        <translation>Le clignement ferme les deux paupières. Paupière supérieure et Paupière inférieure bougent chacune. Angle des paupières les incline : gauche vers l&apos;extérieur, droite vers l&apos;intérieur.</translation>
    </message>
    <message>
        <source>Flatten</source>
        <translation>Aplatir</translation>
    </message>
    <message>
        <source>Blink flattens the eye shut. Eye shape sets how it sits open.</source>
        <translation>Le clignement aplatit l&apos;œil fermé. La forme de l&apos;œil règle son aspect ouvert.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>A blocky eye. Blink fills it with the lid and hides the pupil.</source>
        <translation>Un œil pixelisé. Le clignement le remplit avec la paupière et cache la pupille.</translation>
    </message>
    <message>
        <source>Iris</source>
        <translation>Iris</translation>
    </message>
    <message>
        <source>The colored ring around the pupil.</source>
        <translation>L&apos;anneau coloré autour de la pupille.</translation>
    </message>
    <message>
        <source>Shine</source>
        <translation>Reflet</translation>
    </message>
    <message>
        <source>A highlight parented to the pupil, so it follows the look.</source>
        <translation>Un reflet parenté à la pupille, qui suit donc le regard.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Outline color.</source>
        <translation>Couleur du contour.</translation>
    </message>
    <message>
        <source>Sclera</source>
        <translation>Sclérotique</translation>
    </message>
    <message>
        <source>The white of the eye.</source>
        <translation>Le blanc de l&apos;œil.</translation>
    </message>
    <message>
        <source>Color around the pupil.</source>
        <translation>Couleur autour de la pupille.</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Pupille</translation>
    </message>
    <message>
        <source>Color of the pupil.</source>
        <translation>Couleur de la pupille.</translation>
    </message>
    <message>
        <source>Lid</source>
        <translation>Paupière</translation>
    </message>
    <message>
        <source>Eyelid color. Pixel eyes use this for the shut drawing.</source>
        <translation>Couleur de la paupière. Les yeux pixel l&apos;utilisent pour le dessin fermé.</translation>
    </message>
    <message>
        <source>Highlight that travels with the pupil.</source>
        <translation>Reflet qui se déplace avec la pupille.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Width of the outline.</source>
        <translation>Largeur du contour.</translation>
    </message>
    <message>
        <source>Eye size</source>
        <translation>Taille de l&apos;œil</translation>
    </message>
    <message>
        <source>How much of the segment the eye fills.</source>
        <translation>Part du segment que l&apos;œil occupe.</translation>
    </message>
    <message>
        <source>Eye shape</source>
        <translation>Forme de l&apos;œil</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, like an almond or oval. Right is tall. Blink does not change it.</source>
        <translation>Au milieu, il est rond. À gauche, il est large, comme une amande ou un ovale. À droite, il est haut. Le clignement ne le change pas.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>How far apart the two eyes sit.</source>
        <translation>Distance entre les deux yeux.</translation>
    </message>
    <message>
        <source>Pupil size</source>
        <translation>Taille de la pupille</translation>
    </message>
    <message>
        <source>Size of the pupil. The top of the slider fills the eye.</source>
        <translation>Taille de la pupille. En haut du curseur, elle remplit l&apos;œil.</translation>
    </message>
    <message>
        <source>Pupil shape</source>
        <translation>Forme de la pupille</translation>
    </message>
    <message>
        <source>Middle is round. Left is wide, right is a tall slit. The eye shape and Blink do not change it.</source>
        <translation>Au milieu, elle est ronde. À gauche, elle est large ; à droite, c&apos;est une fente haute. La forme de l&apos;œil et le clignement ne la changent pas.</translation>
    </message>
    <message>
        <source>Iris size</source>
        <translation>Taille de l&apos;iris</translation>
    </message>
    <message>
        <source>Size of the iris.</source>
        <translation>Taille de l&apos;iris.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Apply builds both eyes in one clip on this segment, sized to its length. Blink closes them from this rest pose. One look moves both pupils.</source>
        <translation>Appliquer crée les deux yeux dans un seul clip sur ce segment, à l&apos;échelle de sa longueur. Le clignement les ferme depuis cette pose de repos. Un regard déplace les deux pupilles.</translation>
    </message>
    <message>
        <source>Apply builds an eye clip on this segment, sized to its length. Blink closes it from this rest pose.</source>
        <translation>Appliquer crée un clip d&apos;œil sur ce segment, à l&apos;échelle de sa longueur. Le clignement le ferme depuis cette pose de repos.</translation>
    </message>
</context>
<context>
    <name>CreateMouthDialog</name>
    <message>
        <source>Line</source>
        <translation>Trait</translation>
    </message>
    <message>
        <source>A cartoon mouth line that smiles, opens, and rounds.</source>
        <translation>Une bouche cartoon en un trait qui sourit, s&apos;ouvre et s&apos;arrondit.</translation>
    </message>
    <message>
        <source>Bean</source>
        <translation>Haricot</translation>
    </message>
    <message>
        <source>A filled cartoon mouth shaped by the face.</source>
        <translation>Une bouche cartoon remplie, modelée par le visage.</translation>
    </message>
    <message>
        <source>Toothy</source>
        <translation>Dents</translation>
    </message>
    <message>
        <source>A cartoon mouth with upper teeth and a tongue. Fill is the inside of the mouth.</source>
        <translation>Une bouche cartoon avec des dents du haut et une langue. Le remplissage est l&apos;intérieur de la bouche.</translation>
    </message>
    <message>
        <source>Grimfang</source>
        <translation>Crocs</translation>
    </message>
    <message>
        <source>Jagged teeth top and bottom, and two fangs when shut. Fill is the inside of the mouth.</source>
        <translation>Des dents pointues en haut et en bas, et deux crocs quand elle est fermée. Le remplissage est l&apos;intérieur de la bouche.</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>A small mouth that opens into a rounded triangle, with a tongue and one fang.</source>
        <translation>Une petite bouche qui s&apos;ouvre en triangle arrondi, avec une langue et un croc.</translation>
    </message>
    <message>
        <source>Big</source>
        <translation>Grande</translation>
    </message>
    <message>
        <source>The top stays put and the jaw swings open around a big tongue.</source>
        <translation>Le haut reste en place et la mâchoire s&apos;ouvre autour d&apos;une grande langue.</translation>
    </message>
    <message>
        <source>Cartoon Lips</source>
        <translation>Lèvres cartoon</translation>
    </message>
    <message>
        <source>Thick two-tone lips with a shine. Fill is the lips and Inside is the opening.</source>
        <translation>Des lèvres épaisses bicolores avec un reflet. Le remplissage correspond aux lèvres et Intérieur à l&apos;ouverture.</translation>
    </message>
    <message>
        <source>Stitched</source>
        <translation>Cousue</translation>
    </message>
    <message>
        <source>A line held together with cross-stitches, for rag dolls and zombies.</source>
        <translation>Un trait tenu par des points de croix, pour les poupées de chiffon et les zombies.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>A blocky mouth on a grid, for robots and retro characters.</source>
        <translation>Une bouche pixelisée sur une grille, pour les robots et les personnages rétro.</translation>
    </message>
    <message>
        <source>LED</source>
        <translation>LED</translation>
    </message>
    <message>
        <source>Glowing bars that grow as the mouth opens, and a row of dots when shut. Fill lights the bars.</source>
        <translation>Des barres lumineuses qui grandissent quand la bouche s&apos;ouvre, et une rangée de points quand elle est fermée. Le remplissage allume les barres.</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Créer une bouche</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Line color and brush.</source>
        <translation>Couleur et pinceau du trait.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Couleur de remplissage. Un remplissage transparent laisse le style Trait sans remplissage.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Color inside the mouth. A clear color leaves the opening empty.</source>
        <translation>Couleur de l&apos;intérieur de la bouche. Une couleur transparente laisse l&apos;ouverture vide.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Dents</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Couleur des dents du haut.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Couleur de la langue. Une couleur transparente la masque.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Épaisseur du trait de cette bouche générée.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Exagération</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Amplifie l&apos;expression. 1 suit le visage tel qu&apos;il est lu. Plus haut, les sourires, moues et ouvertures sont poussés plus loin.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Ouverture max.</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Jusqu&apos;où la bouche peut s&apos;ouvrir. Plus bas, la bouche d&apos;un petit personnage n&apos;avale pas son visage.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Lèvre supérieure</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 ouvre en abaissant la mâchoire. 1 lève la lèvre supérieure autant que la lèvre inférieure descend.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Effilement</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 donne un trait régulier. Plus haut, les coins s&apos;amincissent comme un coup de pinceau.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Humeur</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>À gauche, tendance triste ; à droite, tendance joyeuse. Le milieu suit le visage tel qu&apos;il est lu. Aux extrémités, l&apos;expression opposée passe à peine.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Des fossettes aux coins souriants et un petit trait sous une lèvre inférieure ouverte.</translation>
    </message>
    <message>
        <source>Each Preston Blair mouth, with the settings above.</source>
        <translation>Chaque bouche Preston Blair, avec les réglages ci-dessus.</translation>
    </message>
    <message>
        <source>Apply builds these ten mouths as frames of a clip on the segment, sized to its length.</source>
        <translation>Appliquer crée ces dix bouches comme images d&apos;un clip sur le segment, à l&apos;échelle de sa longueur.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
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
        <translation>etc</translation>
    </message>
    <message>
        <source>rest</source>
        <translation>repos</translation>
    </message>
</context>
<context>
    <name>CrtSceneFxWidget</name>
    <message>
        <source>Old TV</source>
        <translation>Vieille télé</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Lignes de balayage</translation>
    </message>
    <message>
        <source>How dark the horizontal TV lines are.</source>
        <translation>Intensité sombre des lignes horizontales de télé.</translation>
    </message>
    <message>
        <source>Line spacing</source>
        <translation>Espacement des lignes</translation>
    </message>
    <message>
        <source>Distance between scanlines, in pixels.</source>
        <translation>Distance entre les lignes de balayage, en pixels.</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Courbure</translation>
    </message>
    <message>
        <source>How much the picture bows like an old CRT tube.</source>
        <translation>Courbure de l&apos;image, comme un vieux tube cathodique.</translation>
    </message>
    <message>
        <source>RGB fringe</source>
        <translation>Frange RVB</translation>
    </message>
    <message>
        <source>How far red and blue shift apart, in pixels.</source>
        <translation>Écart entre le rouge et le bleu, en pixels.</translation>
    </message>
    <message>
        <source>Line color</source>
        <translation>Couleur des lignes</translation>
    </message>
    <message>
        <source>Color mixed into the dark scanlines.</source>
        <translation>Couleur mêlée aux lignes de balayage sombres.</translation>
    </message>
    <message>
        <source>Effect strength</source>
        <translation>Intensité de l&apos;effet</translation>
    </message>
    <message>
        <source>How strongly the CRT look is mixed over the original frame.</source>
        <translation>Force avec laquelle l&apos;aspect cathodique est mélangé à l&apos;image d&apos;origine.</translation>
    </message>
</context>
<context>
    <name>CustomTweenPopup</name>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Ajouter une image interpolée personnalisée</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DirectionalBlurFxWidget</name>
    <message>
        <source>Directional Blur</source>
        <translation>Flou directionnel</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
</context>
<context>
    <name>Director</name>
    <message>
        <source>Morph from Frames</source>
        <translation>Morph à partir des images</translation>
    </message>
    <message>
        <source>No backup files found.</source>
        <translation>Aucun fichier de sauvegarde trouvé.</translation>
    </message>
    <message>
        <source>Make Rubber Limb is not available on ellipse segments.</source>
        <translation>Créer un membre élastique n&apos;est pas disponible sur les segments ellipse.</translation>
    </message>
    <message>
        <source>Make Rubber Limb needs a non-static line segment.</source>
        <translation>Créer un membre élastique nécessite un segment ligne non statique.</translation>
    </message>
    <message>
        <source>Rubber limb created (%1 segments).</source>
        <translation>Membre élastique créé (%1 segments).</translation>
    </message>
    <message>
        <source>Character %1</source>
        <translation>Personnage %1</translation>
    </message>
    <message>
        <source>%1 copy</source>
        <translation>Copie de %1</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Ce clip est verrouillé.</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personnage</translation>
    </message>
    <message>
        <source>Import Photoshop File</source>
        <translation>Importer un fichier Photoshop</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Ce fichier Photoshop n&apos;a aucun calque d&apos;image visible à importer.</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Calque %1</translation>
    </message>
    <message>
        <source>The frames of “%1” span too large an area to import (%2 × %3 pixels).</source>
        <translation>Les images de « %1 » couvrent une zone trop grande pour être importées (%2 × %3 pixels).</translation>
    </message>
    <message>
        <source>Left Foot</source>
        <translation>Pied gauche</translation>
    </message>
    <message>
        <source>Left Lower Leg</source>
        <translation>Jambe gauche</translation>
    </message>
    <message>
        <source>Left Upper Leg</source>
        <translation>Cuisse gauche</translation>
    </message>
    <message>
        <source>Right Foot</source>
        <translation>Pied droit</translation>
    </message>
    <message>
        <source>Right Lower Leg</source>
        <translation>Jambe droite</translation>
    </message>
    <message>
        <source>Right Upper Leg</source>
        <translation>Cuisse droite</translation>
    </message>
    <message>
        <source>Left Hand</source>
        <translation>Main gauche</translation>
    </message>
    <message>
        <source>Left Lower Arm</source>
        <translation>Avant-bras gauche</translation>
    </message>
    <message>
        <source>Left Upper Arm</source>
        <translation>Bras gauche</translation>
    </message>
    <message>
        <source>Right Hand</source>
        <translation>Main droite</translation>
    </message>
    <message>
        <source>Right Lower Arm</source>
        <translation>Avant-bras droit</translation>
    </message>
    <message>
        <source>Right Upper Arm</source>
        <translation>Bras droit</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torse</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>A clip can&apos;t contain itself or one of its ancestors.</source>
        <translation>Un clip ne peut pas se contenir lui-même ni contenir l&apos;un de ses ancêtres.</translation>
    </message>
    <message>
        <source>Clip %1</source>
        <translation>Clip %1</translation>
    </message>
    <message>
        <source>Save Frames as a Clip</source>
        <translation>Enregistrer les images comme clip</translation>
    </message>
    <message>
        <source>The clip could not be saved to the library.

%1</source>
        <translation>Le clip n&apos;a pas pu être enregistré dans la bibliothèque.

%1</translation>
    </message>
    <message>
        <source>Preparing to Edit Movie. Please wait.</source>
        <translation>Préparation de l&apos;édition du clip. Veuillez patienter.</translation>
    </message>
    <message>
        <source>Only clips with a single frame can be split. Use Edit Clip for multi-frame clips.</source>
        <translation>Seuls les clips d&apos;une seule image peuvent être scindés. Utilisez Éditer le clip pour les clips de plusieurs images.</translation>
    </message>
    <message>
        <source>This clip can&apos;t be split with exact visual fidelity because it has been bent, tapered, or has a non-default thickness factor. Reset those on the clip&apos;s segment first, then split.</source>
        <translation>Ce clip ne peut pas être scindé avec une fidélité visuelle exacte car il a été courbé, effilé ou a un facteur d&apos;épaisseur non standard. Réinitialisez d&apos;abord ces réglages sur le segment du clip, puis scindez-le.</translation>
    </message>
    <message>
        <source>Clip is now unique. Edit Clip will no longer change other instances.</source>
        <translation>Le clip est maintenant unique. Éditer le clip ne modifiera plus les autres instances.</translation>
    </message>
    <message>
        <source>Clip is now unique (disconnected from the library file).</source>
        <translation>Le clip est maintenant unique (déconnecté du fichier de bibliothèque).</translation>
    </message>
    <message>
        <source>This clip is already unique.</source>
        <translation>Ce clip est déjà unique.</translation>
    </message>
    <message>
        <source>Adding strokes to figure %1, segment %2 — press Esc to finish</source>
        <translation>Ajout de traits à la figure %1, segment %2 — appuyez sur Échap pour terminer</translation>
    </message>
    <message>
        <source>Combining strokes on figure %1 — press Esc to finish</source>
        <translation>Combinaison des traits de la figure %1 — appuyez sur Échap pour terminer</translation>
    </message>
    <message>
        <source>Draw Connected — next strokes share a figure (Esc to finish)</source>
        <translation>Dessin connecté — les traits suivants partagent une figure (Échap pour terminer)</translation>
    </message>
    <message>
        <source>Export Video</source>
        <translation>Exporter la vidéo</translation>
    </message>
    <message>
        <source>Exporting Video</source>
        <translation>Export de la vidéo</translation>
    </message>
    <message>
        <source>Export Gif</source>
        <translation>Exporter le GIF</translation>
    </message>
    <message>
        <source>Exporting Gif</source>
        <translation>Export du GIF</translation>
    </message>
    <message>
        <source>Export Image Sequence</source>
        <translation>Exporter la séquence d&apos;images</translation>
    </message>
    <message>
        <source>Exporting Image Sequence</source>
        <translation>Export de la séquence d&apos;images</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Exporting</source>
        <translation>Export en cours</translation>
    </message>
    <message>
        <source>Can&apos;t add strokes to a rubber drawing.</source>
        <translation>Impossible d&apos;ajouter des traits à un dessin élastique.</translation>
    </message>
    <message>
        <source>The picture cannot be rotated: its file cannot be read.</source>
        <translation>L&apos;image ne peut pas être pivotée : son fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>the GIF&apos;s frames cannot be read.</source>
        <translation>les images du GIF ne peuvent pas être lues.</translation>
    </message>
    <message>
        <source>Import Image Sequence</source>
        <translation>Importer une séquence d&apos;images</translation>
    </message>
    <message>
        <source>Image Sequence</source>
        <translation>Séquence d&apos;images</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>Aucun fichier image lisible n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>None of the selected files could be linked.</source>
        <translation>Aucun des fichiers sélectionnés n&apos;a pu être lié.</translation>
    </message>
    <message>
        <source>Imported 1 frame (%1)</source>
        <translation>1 image importée (%1)</translation>
    </message>
    <message>
        <source>Imported %1 frames (%2 – %3)</source>
        <translation>%1 images importées (%2 – %3)</translation>
    </message>
    <message>
        <source>Select 2 or more segments on the same figure (Ctrl/Cmd-drag), then Link Segments.</source>
        <translation>Sélectionnez au moins 2 segments de la même figure (Ctrl/Cmd-glisser), puis Lier les segments.</translation>
    </message>
    <message>
        <source>Segments linked — drag one to move both (Esc to unlink).</source>
        <translation>Segments liés — faites-en glisser un pour déplacer les deux (Échap pour délier).</translation>
    </message>
    <message>
        <source>Segments unlinked.</source>
        <translation>Segments déliés.</translation>
    </message>
    <message>
        <source>No linked segments in the current selection.</source>
        <translation>Aucun segment lié dans la sélection actuelle.</translation>
    </message>
    <message>
        <source>At least one layer needs to be visible.</source>
        <translation>Au moins un calque doit être visible.</translation>
    </message>
    <message>
        <source>This layer is hidden. 
Press and hold to show the layer.</source>
        <translation>Ce calque est masqué. 
Maintenez appuyé pour afficher le calque.</translation>
    </message>
    <message>
        <source>Can&apos;t save to the library: a clip contains itself or one of its ancestors.</source>
        <translation>Impossible d&apos;enregistrer dans la bibliothèque : un clip se contient lui-même ou contient l&apos;un de ses ancêtres.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>The item could not be saved to the library.

%1</source>
        <translation>L&apos;élément n&apos;a pas pu être enregistré dans la bibliothèque.

%1</translation>
    </message>
    <message>
        <source>The selected library item could not be found.
Please verify that the library item exists and restart Vellumkin.</source>
        <translation>L&apos;élément de bibliothèque sélectionné est introuvable.
Vérifiez que l&apos;élément de bibliothèque existe et redémarrez Vellumkin.</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Physique</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to bake.</source>
        <translation>L&apos;image de début de la physique se trouve après la fin de la scène — rien à figer.</translation>
    </message>
    <message>
        <source>Physics start is past the end of every visible unlocked layer — nothing to bake.</source>
        <translation>Le début de la physique se trouve après la fin de tous les calques visibles non verrouillés — rien à figer.</translation>
    </message>
    <message>
        <source>Could not build live physics preview for this window — nothing to bake.</source>
        <translation>Impossible de construire l&apos;aperçu de la physique en direct pour cette plage — rien à figer.</translation>
    </message>
    <message>
        <source>Live bake did not write any keyframes. Try narrowing the physics window or check that layers span the bake range.</source>
        <translation>Le figeage en direct n&apos;a écrit aucune image clé. Essayez de réduire la plage de physique ou vérifiez que les calques couvrent la plage à figer.</translation>
    </message>
    <message>
        <source>There is no layer to read.</source>
        <translation>Aucun calque à lire.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Ce calque est verrouillé.</translation>
    </message>
    <message>
        <source>Select the figure to save.</source>
        <translation>Sélectionnez la figure à enregistrer.</translation>
    </message>
    <message>
        <source>Map this figure&apos;s limbs before saving an action.</source>
        <translation>Associez les membres de cette figure avant d&apos;enregistrer une action.</translation>
    </message>
    <message>
        <source>Select the frames that make up the action.</source>
        <translation>Sélectionnez les images qui composent l&apos;action.</translation>
    </message>
    <message>
        <source>That figure is not on enough of the selected frames.</source>
        <translation>Cette figure n&apos;est pas présente sur assez d&apos;images sélectionnées.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>Enregistré dans votre bibliothèque.</translation>
    </message>
    <message>
        <source>Missing</source>
        <translation>Manquant</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>Aucune caméra n&apos;est disponible.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Aucune caméra trouvée.</translation>
    </message>
    <message>
        <source>Using the stop-motion camera.</source>
        <translation>Utilisation de la caméra du stop motion.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>La caméra ne s&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>Camera is off.</source>
        <translation>La caméra est éteinte.</translation>
    </message>
    <message>
        <source>Step into frame. The controller still drives what you assigned to it.</source>
        <translation>Entrez dans le champ. La manette pilote toujours ce que vous lui avez attribué.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entrez dans le champ.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene, nor kept.</source>
        <translation>La voix de la prise n&apos;a pas pu être ajoutée à la scène, ni conservée.</translation>
    </message>
    <message>
        <source>The voice of the take could not be added to the scene. It was kept as %1.</source>
        <translation>La voix de la prise n&apos;a pas pu être ajoutée à la scène. Elle a été conservée sous %1.</translation>
    </message>
    <message>
        <source>Project Colors</source>
        <translation>Couleurs du projet</translation>
    </message>
    <message>
        <source>No visible and unlocked layers are available for physics generation.</source>
        <translation>Aucun calque visible et non verrouillé n&apos;est disponible pour générer la physique.</translation>
    </message>
    <message>
        <source>No visible and unlocked layers contain physics-enabled figures at the current frame.</source>
        <translation>Aucun calque visible et non verrouillé ne contient de figure avec physique sur l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>No figures are available for physics simulation.</source>
        <translation>Aucune figure n&apos;est disponible pour la simulation physique.</translation>
    </message>
    <message>
        <source>Physics start frame is past the end of the scene — nothing to simulate.</source>
        <translation>L&apos;image de début de la physique se trouve après la fin de la scène — rien à simuler.</translation>
    </message>
    <message>
        <source>Could not open: %1</source>
        <translation>Impossible d&apos;ouvrir : %1</translation>
    </message>
    <message>
        <source>Not a container; wrote decoded scene.xml only
%1</source>
        <translation>Pas un conteneur ; seul le scene.xml décodé a été écrit
%1</translation>
    </message>
    <message>
        <source>Unpacked container: scene.xml + %1 asset(s)
%2</source>
        <translation>Conteneur décompressé : scene.xml + %1 ressource(s)
%2</translation>
    </message>
    <message>
        <source>The project file does not exist: %1</source>
        <translation>Le fichier du projet n&apos;existe pas : %1</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Veuillez choisir un fichier de projet.</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before opening?
</source>
        <translation>Votre travail n&apos;est pas enregistré.
Enregistrer avant d&apos;ouvrir ?
</translation>
    </message>
    <message>
        <source>Open Failed</source>
        <translation>Échec de l&apos;ouverture</translation>
    </message>
    <message>
        <source>Missing Pictures</source>
        <translation>Images manquantes</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of this project are missing from the file and show empty.</source>
        <translation>
            <numerusform>%n image de ce projet est absente du fichier et s&apos;affiche vide.</numerusform>
            <numerusform>%n images de ce projet sont absentes du fichier et s&apos;affichent vides.</numerusform>
        </translation>
    </message>
    <message>
        <source>Damaged Clips</source>
        <translation>Clips endommagés</translation>
    </message>
    <message numerus="yes">
        <source>%n clip reference(s) of this project made a clip contain itself and were removed.</source>
        <translation>
            <numerusform>%n référence de clip de ce projet faisait qu&apos;un clip se contenait lui-même et a été retirée.</numerusform>
            <numerusform>%n références de clip de ce projet faisaient qu&apos;un clip se contenait lui-même et ont été retirées.</numerusform>
        </translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not found. It was not added.</source>
        <translation>« %1 » est introuvable. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read. It was not added.</source>
        <translation>« %1 » n&apos;est pas un fichier audio lisible. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read. It was not added.</source>
        <translation>« %1 » n&apos;a pas pu être lu. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 enregistré</translation>
    </message>
    <message>
        <source>Could not write the project file:
%1</source>
        <translation>Impossible d&apos;écrire le fichier du projet :
%1</translation>
    </message>
    <message>
        <source>Save Failed</source>
        <translation>Échec de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Import Scene</source>
        <translation>Importer une scène</translation>
    </message>
    <message>
        <source>The scene has no Layer %1 to import to. Add the layer or choose another.</source>
        <translation>La scène n&apos;a pas de calque %1 dans lequel importer. Ajoutez le calque ou choisissez-en un autre.</translation>
    </message>
    <message>
        <source>The current layer has no key to import to. Add a key first.</source>
        <translation>Le calque actuel n&apos;a pas d&apos;image clé dans laquelle importer. Ajoutez d&apos;abord une image clé.</translation>
    </message>
    <message>
        <source>Importing Scene. Please wait.    </source>
        <translation>Importation de la scène. Veuillez patienter.    </translation>
    </message>
    <message>
        <source>Live dynamics preview off.</source>
        <translation>Aperçu de la dynamique en direct désactivé.</translation>
    </message>
    <message>
        <source>Select an image or clip to edit bones.</source>
        <translation>Sélectionnez une image ou un clip pour modifier ses os.</translation>
    </message>
    <message>
        <source>The image or clip host and root bone cannot be deleted.</source>
        <translation>L&apos;hôte de l&apos;image ou du clip et l&apos;os racine ne peuvent pas être supprimés.</translation>
    </message>
    <message>
        <source>Select an image or clip to apply its rig.</source>
        <translation>Sélectionnez une image ou un clip pour appliquer son rig.</translation>
    </message>
    <message>
        <source>Select other frames to apply the rig to.</source>
        <translation>Sélectionnez d&apos;autres images auxquelles appliquer le rig.</translation>
    </message>
    <message>
        <source>No other frames have this image or clip.</source>
        <translation>Aucune autre image ne contient cette image ou ce clip.</translation>
    </message>
    <message numerus="yes">
        <source>Applied the rig to %n frame(s).</source>
        <translation>
            <numerusform>Rig appliqué à %n image.</numerusform>
            <numerusform>Rig appliqué à %n images.</numerusform>
        </translation>
    </message>
    <message>
        <source>These sounds were not found and stay silent until their files are back:
%1</source>
        <translation>Ces sons sont introuvables et resteront muets jusqu&apos;au retour de leurs fichiers :
%1</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message>
        <source>Export Stop Motion Sequence</source>
        <translation>Exporter la séquence stop motion</translation>
    </message>
    <message>
        <source>This project has no Stop Motion layer.</source>
        <translation>Ce projet n&apos;a pas de calque stop motion.</translation>
    </message>
    <message>
        <source>No stop-motion capture folder is available for this project.</source>
        <translation>Aucun dossier de captures stop motion n&apos;est disponible pour ce projet.</translation>
    </message>
    <message>
        <source>There are no stop-motion captures to export.</source>
        <translation>Aucune capture stop motion à exporter.</translation>
    </message>
    <message>
        <source>There are no stop-motion frames to export.</source>
        <translation>Aucune image stop motion à exporter.</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence</source>
        <translation>Exporter la séquence d&apos;images stop motion</translation>
    </message>
    <message>
        <source>Exporting stop-motion sequence…</source>
        <translation>Export de la séquence stop motion…</translation>
    </message>
    <message>
        <source>Export cancelled.</source>
        <translation>Export annulé.</translation>
    </message>
    <message>
        <source>Exported %1 sequence frame(s) (%2 file(s)).</source>
        <translation>%1 image(s) de séquence exportée(s) (%2 fichier(s)).</translation>
    </message>
    <message>
        <source>%1 source file(s) were missing and were skipped.</source>
        <translation>%1 fichier(s) source manquant(s) ignoré(s).</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>No stop-motion image files could be exported.</source>
        <translation>Aucun fichier image stop motion n&apos;a pu être exporté.</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion</source>
        <translation>Reconstruire le stop motion</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder</source>
        <translation>Reconstruire le stop motion depuis le dossier d&apos;images</translation>
    </message>
    <message>
        <source>Rebuilding stop-motion timeline…</source>
        <translation>Reconstruction de la timeline stop motion…</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with 1 frame (%1)</source>
        <translation>Stop motion reconstruit avec 1 image (%1)</translation>
    </message>
    <message>
        <source>Rebuilt Stop Motion with %1 frames (%2 – %3)</source>
        <translation>Stop motion reconstruit avec %1 images (%2 – %3)</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Créer un cycle</translation>
    </message>
    <message>
        <source>Cycle Start:</source>
        <translation>Début du cycle :</translation>
    </message>
    <message>
        <source>Cycle End:</source>
        <translation>Fin du cycle :</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Répétitions :</translation>
    </message>
    <message>
        <source>Include Momentum</source>
        <translation>Inclure l&apos;élan</translation>
    </message>
    <message>
        <source>The to frame should be higher than the from frame.
Please try again.</source>
        <translation>L&apos;image de fin doit être après l&apos;image de début.
Veuillez réessayer.</translation>
    </message>
    <message>
        <source>One or more figures could not be cycled.
Figures should appear on every frame of the cycle range.</source>
        <translation>Une ou plusieurs figures n&apos;ont pas pu être mises en cycle.
Les figures doivent apparaître sur chaque image de la plage du cycle.</translation>
    </message>
    <message>
        <source>From Timeline Frame:</source>
        <translation>De l&apos;image de la timeline :</translation>
    </message>
    <message>
        <source>To Timeline Frame:</source>
        <translation>À l&apos;image de la timeline :</translation>
    </message>
    <message>
        <source>The from frame can&apos;t be higher than the to frame.
Please try again.</source>
        <translation>L&apos;image de début ne peut pas être après l&apos;image de fin.
Veuillez réessayer.</translation>
    </message>
    <message>
        <source>Copy To Frames</source>
        <translation>Copier sur les images</translation>
    </message>
    <message>
        <source>Copies the selected figures from the current keyframe into every keyframe within the range.</source>
        <translation>Copie les figures sélectionnées de l&apos;image clé actuelle dans chaque image clé de la plage.</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Copier la position sur une plage d&apos;images</translation>
    </message>
    <message>
        <source>Moves the selected figures to this position in every keyframe within the range.</source>
        <translation>Déplace les figures sélectionnées à cette position dans chaque image clé de la plage.</translation>
    </message>
    <message>
        <source>Replace Figure</source>
        <translation>Remplacer la figure</translation>
    </message>
    <message>
        <source>Replaces the selected figures in every keyframe within the range with the ones from the current keyframe.</source>
        <translation>Remplace les figures sélectionnées dans chaque image clé de la plage par celles de l&apos;image clé actuelle.</translation>
    </message>
    <message>
        <source>Delete From Frames</source>
        <translation>Supprimer des images</translation>
    </message>
    <message>
        <source>Deletes the selected figures from every keyframe within the range.</source>
        <translation>Supprime les figures sélectionnées de chaque image clé de la plage.</translation>
    </message>
    <message>
        <source>Import Video</source>
        <translation>Importer une vidéo</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>FFmpeg est introuvable.

Installez le paquet ffmpeg de votre système, ou placez le programme ffmpeg dans le PATH.</translation>
    </message>
    <message>
        <source>Import Video Needs a Saved Project</source>
        <translation>L&apos;import de vidéo nécessite un projet enregistré</translation>
    </message>
    <message>
        <source>Import Video extracts frames next to your project file (in a &lt;project&gt;_VideoImport folder).

Save the project, then choose Import Video again.</source>
        <translation>Importer une vidéo extrait les images à côté du fichier du projet (dans un dossier &lt;project&gt;_VideoImport).

Enregistrez le projet, puis choisissez à nouveau Importer une vidéo.</translation>
    </message>
    <message>
        <source>Video Files (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;All Files (*)</source>
        <translation>Fichiers vidéo (*.mp4 *.mov *.m4v *.mkv *.avi *.webm);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>This file is not a video that can be imported:
%1</source>
        <translation>Ce fichier n&apos;est pas une vidéo importable :
%1</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Choisissez une plage plus longue qu&apos;une fraction de seconde.</translation>
    </message>
    <message>
        <source>Could not create output folder:
%1</source>
        <translation>Impossible de créer le dossier de sortie :
%1</translation>
    </message>
    <message>
        <source>Extracting video frames…</source>
        <translation>Extraction des images de la vidéo…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Échec de l&apos;extraction des images :
%1</translation>
    </message>
    <message>
        <source>Extracting audio…</source>
        <translation>Extraction de l&apos;audio…</translation>
    </message>
    <message>
        <source>Importing image sequence…</source>
        <translation>Importation de la séquence d&apos;images…</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>Aucune image n&apos;a été extraite de la vidéo.</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps without the audio</source>
        <translation>%1 images importées à %2 i/s sans l&apos;audio</translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps (no audio track)</source>
        <translation>%1 images importées à %2 i/s (pas de piste audio)</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Make Rubber Limb</source>
        <translation>Créer un membre élastique</translation>
    </message>
    <message>
        <source>Number of segments:</source>
        <translation>Nombre de segments :</translation>
    </message>
    <message>
        <source>Export completed successfully.</source>
        <translation>Export terminé avec succès.</translation>
    </message>
    <message>
        <source>Could not create the temporary export folder.</source>
        <translation>Impossible de créer le dossier d&apos;export temporaire.</translation>
    </message>
    <message>
        <source>The video export failed.</source>
        <translation>L&apos;export vidéo a échoué.</translation>
    </message>
    <message>
        <source>The GIF export failed.</source>
        <translation>L&apos;export GIF a échoué.</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting frame %1.</source>
        <translation>Le rendu OpenGL a échoué lors de l&apos;export de l&apos;image %1.</translation>
    </message>
    <message>
        <source>Could not save exported frame %1.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image exportée %1.</translation>
    </message>
    <message>
        <source>Finalizing Video - Please wait.</source>
        <translation>Finalisation de la vidéo - Veuillez patienter.</translation>
    </message>
    <message>
        <source>Adding Sounds - Please wait.</source>
        <translation>Ajout des sons - Veuillez patienter.</translation>
    </message>
    <message>
        <source>Finalizing Gif - Please wait.</source>
        <translation>Finalisation du GIF - Veuillez patienter.</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Exporter l&apos;image actuelle</translation>
    </message>
    <message>
        <source>Image Files (*.png)</source>
        <translation>Fichiers image (*.png)</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while exporting the current frame.</source>
        <translation>Le rendu OpenGL a échoué lors de l&apos;export de l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Could not save the exported current frame.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image actuelle exportée.</translation>
    </message>
    <message>
        <source>Could not save the background image.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image d&apos;arrière-plan.</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Créer un arrière-plan à partir de l&apos;image</translation>
    </message>
    <message>
        <source>The frame was saved as %1, but it could not be made the background.

%2</source>
        <translation>L&apos;image a été enregistrée sous %1, mais elle n&apos;a pas pu devenir l&apos;arrière-plan.

%2</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Bouche</translation>
    </message>
    <message>
        <source>Eyes</source>
        <translation>Yeux</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp *.gif)</source>
        <translation>Fichiers image(*.png *.jpg *.webp *.gif)</translation>
    </message>
    <message>
        <source>Image Files(*.png *.jpg *.webp)</source>
        <translation>Fichiers image(*.png *.jpg *.webp)</translation>
    </message>
    <message>
        <source>Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</source>
        <translation>Fichiers image (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif)</translation>
    </message>
    <message>
        <source>Figure %1 Selected   |  Layer:  %2  |  Frame: %3 of %4  |  %5</source>
        <translation>Figure %1 sélectionnée   |  Calque :  %2  |  Image : %3 sur %4  |  %5</translation>
    </message>
    <message>
        <source>Multiple Figures Selected   |  Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Plusieurs figures sélectionnées   |  Calque :  %1  |  Image : %2 sur %3  |  %4</translation>
    </message>
    <message>
        <source>Layer:  %1  |  Frame: %2 of %3  |  %4</source>
        <translation>Calque :  %1  |  Image : %2 sur %3  |  %4</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Fichiers de projet (*.vkproj)</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj);;All Files (*)</source>
        <translation>Fichiers de projet (*.vkproj);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Project Files(*.vkproj)</source>
        <translation>Fichiers de projet(*.vkproj)</translation>
    </message>
    <message>
        <source>No image files were found in:
%1</source>
        <translation>Aucun fichier image trouvé dans :
%1</translation>
    </message>
    <message>
        <source>This will replace the existing Stop Motion timeline with one frame per image in the folder. Continue?</source>
        <translation>La timeline stop motion existante sera remplacée par une image par fichier du dossier. Continuer ?</translation>
    </message>
    <message>
        <source>None of the files in that folder could be read as images.</source>
        <translation>Aucun des fichiers de ce dossier n&apos;a pu être lu comme image.</translation>
    </message>
    <message>
        <source>Insert Text Here</source>
        <translation>Saisir le texte ici</translation>
    </message>
    <message>
        <source>Could not create the image sequence folder.
Please check the folder path and try again.</source>
        <translation>Impossible de créer le dossier de la séquence d&apos;images.
Vérifiez le chemin du dossier et réessayez.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Sélectionnez le segment sur lequel dessiner la bouche.</translation>
    </message>
    <message>
        <source>Rhubarb produced no usable mouth cues.</source>
        <translation>Rhubarb n&apos;a fourni aucun repère de bouche exploitable.</translation>
    </message>
    <message>
        <source>Selected sound clip is missing.</source>
        <translation>Le clip audio sélectionné est introuvable.</translation>
    </message>
    <message>
        <source>Invalid layer for lip sync.</source>
        <translation>Calque non valide pour la synchronisation labiale.</translation>
    </message>
    <message>
        <source>Selected sound has zero duration.</source>
        <translation>Le son sélectionné a une durée nulle.</translation>
    </message>
    <message>
        <source>No lip sync frames fall at or after the current frame.</source>
        <translation>Aucune image de synchronisation labiale ne tombe sur l&apos;image courante ou après.</translation>
    </message>
    <message>
        <source>Could not write the mouth onto the selected figure.</source>
        <translation>Impossible d&apos;écrire la bouche sur la figure sélectionnée.</translation>
    </message>
    <message>
        <source>Built-in mouths need a vector clip. An image mouth has no points to move.</source>
        <translation>Les bouches intégrées demandent un clip vectoriel. Une bouche en image n&apos;a aucun point à déplacer.</translation>
    </message>
    <message>
        <source>This clip has no drawings.</source>
        <translation>Ce clip ne contient aucun dessin.</translation>
    </message>
    <message>
        <source>This mouth has no points to move.</source>
        <translation>Cette bouche n&apos;a aucun point à déplacer.</translation>
    </message>
    <message>
        <source>Select a segment with images or a clip.</source>
        <translation>Sélectionnez un segment qui porte des images ou un clip.</translation>
    </message>
    <message>
        <source>Could not write lip sync frames onto the selected segment.</source>
        <translation>Impossible d&apos;écrire les images de synchronisation labiale sur le segment sélectionné.</translation>
    </message>
    <message>
        <source>Choose a morph channel.</source>
        <translation>Choisissez un canal de morph.</translation>
    </message>
    <message>
        <source>Could not write the mouth morph onto the selected segment.</source>
        <translation>Impossible d&apos;écrire le morph de bouche sur le segment sélectionné.</translation>
    </message>
    <message>
        <source>Could not load the selected sound.</source>
        <translation>Impossible de charger le son sélectionné.</translation>
    </message>
    <message>
        <source>Selected sound has an empty trim range.</source>
        <translation>La plage découpée du son sélectionné est vide.</translation>
    </message>
    <message>
        <source>Failed to write temporary WAV for Rhubarb.</source>
        <translation>Impossible d&apos;écrire le fichier WAV temporaire pour Rhubarb.</translation>
    </message>
    <message>
        <source>Bringing the stop-motion captures to the project&apos;s capture folder…</source>
        <translation>Copie des captures stop motion dans le dossier de captures du projet…</translation>
    </message>
    <message>
        <source>The sound could not be written, so the export would have no sound.
Export without sound?</source>
        <translation>Le son n&apos;a pas pu être écrit : l&apos;export n&apos;aurait pas de son.
Exporter sans le son ?</translation>
    </message>
    <message>
        <source>Failed to extract the trimmed audio range.</source>
        <translation>Impossible d&apos;extraire la plage audio découpée.</translation>
    </message>
    <message>
        <source>Failed to convert audio for Rhubarb.</source>
        <translation>Impossible de convertir l&apos;audio pour Rhubarb.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has a sample rate outside 1,000 to 384,000 Hz. It was not added.</source>
        <translation>« %1 » a une fréquence d&apos;échantillonnage hors de 1 000 à 384 000 Hz. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its header promises more sound than the file holds. It was not added.</source>
        <translation>« %1 » est endommagé : son en-tête annonce plus de son que le fichier n&apos;en contient. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no sound. It was not added.</source>
        <translation>« %1 » ne contient aucun son. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>The sound cannot be played: no sound output device was found.</source>
        <translation>Le son ne peut pas être lu : aucun périphérique de sortie audio n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>The timeline is too long for its sound to be mixed (more than about 1 hour 40 minutes): it plays without sound.</source>
        <translation>La timeline est trop longue pour que son son soit mixé (plus d&apos;environ 1 heure 40 minutes) : elle est lue sans le son.</translation>
    </message>
    <message>
        <source>Preparing the sound…</source>
        <translation>Préparation du son…</translation>
    </message>
    <message>
        <source>Opening project…</source>
        <translation>Ouverture du projet…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Preparing the parts’ images…</source>
        <translation>Préparation des images des parties…</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>Lecture de « %1 »…</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: no frame holds a figure.</source>
        <translation>Il n&apos;y a rien dont faire un clip : aucune image ne contient de figure.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected frames hold no figures.</source>
        <translation>Il n&apos;y a rien dont faire un clip : les images sélectionnées ne contiennent aucune figure.</translation>
    </message>
    <message>
        <source>There is nothing to make a clip of: the selected figures are not on the selected frames.</source>
        <translation>Il n&apos;y a rien dont faire un clip : les figures sélectionnées ne sont pas sur les images sélectionnées.</translation>
    </message>
    <message>
        <source>The clipboard holds figures, not frames: use Paste to add them.</source>
        <translation>Le presse-papiers contient des figures, pas des images : utilisez Coller pour les ajouter.</translation>
    </message>
    <message>
        <source>%1: holds no sound</source>
        <translation>%1 : ne contient aucun son</translation>
    </message>
    <message>
        <source>%1: its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>%1 : sa fréquence d&apos;échantillonnage est hors de 1 000 à 384 000 Hz</translation>
    </message>
    <message>
        <source>%1: damaged, its header promises more sound than the file holds</source>
        <translation>%1 : endommagé, son en-tête annonce plus de son que le fichier n&apos;en contient</translation>
    </message>
    <message>
        <source>These sounds cannot be played and stay silent; their clips keep them:
%1</source>
        <translation>Ces sons ne peuvent pas être lus et restent muets ; leurs clips les gardent :
%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a sound file that can be read: %2. It was not added.</source>
        <translation>« %1 » n&apos;est pas un fichier son lisible : %2. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>%1-bit floating point</source>
        <translation>virgule flottante %1 bits</translation>
    </message>
    <message>
        <source>%1-bit integers</source>
        <translation>entiers %1 bits</translation>
    </message>
    <message>
        <source>its sound is in an encoding the program does not read (format code 0x%1)</source>
        <translation>son son est dans un codage que le programme ne lit pas (code de format 0x%1)</translation>
    </message>
    <message>
        <source>its sound is encoded as %1, which the program does not read</source>
        <translation>son son est codé en %1, que le programme ne lit pas</translation>
    </message>
    <message>
        <source>it has %1 channels; only mono and stereo sounds are read</source>
        <translation>il a %1 canaux ; seuls les sons mono et stéréo sont lus</translation>
    </message>
    <message>
        <source>its samples are stored big-endian</source>
        <translation>ses échantillons sont enregistrés en gros-boutiste</translation>
    </message>
    <message>
        <source>it is larger than the 2 GB that the program reads</source>
        <translation>il dépasse les 2 Go que le programme lit</translation>
    </message>
    <message>
        <source>%1: not a sound file that can be read, %2</source>
        <translation>%1 : pas un fichier son lisible, %2</translation>
    </message>
    <message>
        <source>“%1” is damaged: only part of it could be read.

These layers came in:
%2</source>
        <translation>« %1 » est endommagé : seule une partie a pu être lue.

Ces calques ont été importés :
%2</translation>
    </message>
    <message>
        <source>the WebP&apos;s frames cannot be read.</source>
        <translation>les images du WebP ne peuvent pas être lues.</translation>
    </message>
    <message>
        <source>Checking the pictures…</source>
        <translation>Vérification des images…</translation>
    </message>
    <message>
        <source>Reading the video…</source>
        <translation>Lecture de la vidéo…</translation>
    </message>
    <message>
        <source>Video import cancelled.</source>
        <translation>Importation de la vidéo annulée.</translation>
    </message>
    <message>
        <source>The photo &quot;%1&quot; cannot be shown: %2</source>
        <translation>La photo « %1 » ne peut pas être affichée : %2</translation>
    </message>
    <message numerus="yes">
        <source>%n picture(s) of the folder could not be shown and were left out:
%1</source>
        <translation>
            <numerusform>%n image du dossier n&apos;a pas pu être affichée et a été laissée de côté :
%1</numerusform>
            <numerusform>%n images du dossier n&apos;ont pas pu être affichées et ont été laissées de côté :
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>Imported %1 frames at %2 fps with audio</source>
        <translation>%1 images importées à %2 i/s avec l&apos;audio</translation>
    </message>
    <message>
        <source>Baking live physics…</source>
        <translation>Précalcul de la physique en direct…</translation>
    </message>
    <message>
        <source>The voice of the take could not be written (is the disk full?). The take has no voice.</source>
        <translation>La voix de la prise n’a pas pu être écrite (le disque est-il plein ?). La prise n’a pas de voix.</translation>
    </message>
    <message>
        <source>The voice of the take could not all be written (is the disk full?). It was added up to where the writing stopped.</source>
        <translation>La voix de la prise n’a pas pu être écrite en entier (le disque est-il plein ?). Elle a été ajoutée jusqu’à l’endroit où l’écriture s’est arrêtée.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too long: the program holds at most 2 GB of one sound, about 100 minutes of stereo at 44,100 Hz. It was not added.</source>
        <translation>« %1 » est trop long : le programme garde au plus 2 Go d&apos;un son, environ 100 minutes en stéréo à 44 100 Hz. Il n&apos;a pas été ajouté.</translation>
    </message>
    <message>
        <source>%1: too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>%1 : trop long, le programme garde au plus 2 Go d&apos;un son (environ 100 minutes en stéréo à 44 100 Hz)</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>Aucune image à exporter.</translation>
    </message>
    <message>
        <source>Could not write into the image sequence folder:
%1</source>
        <translation>Impossible d&apos;écrire dans le dossier de la séquence d&apos;images :
%1</translation>
    </message>
    <message>
        <source>Could not move %1 into place: %2</source>
        <translation>Impossible de mettre %1 à sa place : %2</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>frame %1 could not be written to the cache: %2</source>
        <translation>l&apos;image %1 n&apos;a pas pu être écrite dans le cache : %2</translation>
    </message>
    <message>
        <source>the frame cache folder %1 could not be made.</source>
        <translation>le dossier du cache d&apos;images %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>le fichier ne peut pas être lu.</translation>
    </message>
    <message>
        <source>the frame cache folder %1 takes no new folder: %2</source>
        <translation>le dossier du cache d&apos;images %1 n&apos;accepte aucun nouveau dossier : %2</translation>
    </message>
    <message>
        <source>the frames could not be kept in the cache: %1</source>
        <translation>les images n&apos;ont pas pu être conservées dans le cache : %1</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… et %n de plus</numerusform>
            <numerusform>… et %n de plus</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n picture file(s) of this project were not found and show empty:
%1</source>
        <translation>
            <numerusform>%n fichier image de ce projet est introuvable et s&apos;affiche vide :
%1</numerusform>
            <numerusform>%n fichiers image de ce projet sont introuvables et s&apos;affichent vides :
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The frames were imported, but the sound could not be extracted:
%1</source>
        <translation>Les images ont été importées, mais le son n&apos;a pas pu être extrait :
%1</translation>
    </message>
    <message>
        <source>This take is recorded without voice: %1</source>
        <translation>Cette prise est enregistrée sans voix : %1</translation>
    </message>
    <message>
        <source>no microphone was found.</source>
        <translation>aucun microphone n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>the microphone %1 does not record 16-bit sound.</source>
        <translation>le microphone %1 n&apos;enregistre pas de son 16 bits.</translation>
    </message>
    <message>
        <source>no folder could be made for it in %1 (%2).</source>
        <translation>aucun dossier n&apos;a pu être créé pour elle dans %1 (%2).</translation>
    </message>
    <message>
        <source>its file could not be made in %1 (%2).</source>
        <translation>son fichier n&apos;a pas pu être créé dans %1 (%2).</translation>
    </message>
    <message>
        <source>its file could not be written (%1).</source>
        <translation>son fichier n&apos;a pas pu être écrit (%1).</translation>
    </message>
    <message>
        <source>the microphone %1 could not be started.</source>
        <translation>le microphone %1 n&apos;a pas pu être démarré.</translation>
    </message>
    <message>
        <source>Your work could not be backed up to:
%1</source>
        <translation>Votre travail n&apos;a pas pu être sauvegardé dans :
%1</translation>
    </message>
    <message>
        <source>Save your work yourself until this is mended; this is not shown again until the program restarts.</source>
        <translation>Enregistrez vous-même votre travail jusqu&apos;à ce que le problème soit résolu ; ce message ne sera plus affiché avant le redémarrage du programme.</translation>
    </message>
    <message>
        <source>Backup Failed</source>
        <translation>Échec de la sauvegarde</translation>
    </message>
    <message>
        <source>The backups folder could not be made.</source>
        <translation>Le dossier des sauvegardes n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The scene could not be imported:
%1

%2</source>
        <translation>La scène n&apos;a pas pu être importée :
%1

%2</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 ne peut pas être joué : %2</translation>
    </message>
    <message>
        <source>the media player cannot read it.</source>
        <translation>le lecteur multimédia ne peut pas lire ce fichier.</translation>
    </message>
    <message>
        <source>The sound stopped: the sound output device failed or stopped responding. Playback goes on without sound.</source>
        <translation>Le son s&apos;est arrêté : le périphérique de sortie audio a échoué ou ne répond plus. La lecture continue sans le son.</translation>
    </message>
    <message>
        <source>The sound cannot be played: its file for the player could not be written.
%1</source>
        <translation>Le son ne peut pas être lu : son fichier destiné au lecteur n&apos;a pas pu être écrit.
%1</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>%1: damaged, its format or its sound data is missing</source>
        <translation>%1 : endommagé, son format ou ses données audio sont absents</translation>
    </message>
    <message>
        <source>%1: not a WAV file</source>
        <translation>%1 : pas un fichier WAV</translation>
    </message>
    <message>
        <source>%1: its sound is missing from the project file</source>
        <translation>%1 : le son est absent du fichier du projet</translation>
    </message>
    <message>
        <source>%1: cannot be opened (%2)</source>
        <translation>%1 : ne peut pas être ouvert (%2)</translation>
    </message>
    <message>
        <source>%1 file(s) could not be written: %2</source>
        <translation>Impossible d&apos;écrire %1 fichier(s) : %2</translation>
    </message>
    <message>
        <source>The pictures and clips of the copy belong to another project and were left out.</source>
        <translation>Les images et les clips de la copie appartiennent à un autre projet et ont été laissés de côté.</translation>
    </message>
    <message>
        <source>Your custom stamps</source>
        <translation>Vos tampons personnalisés</translation>
    </message>
    <message>
        <source>Your custom textures</source>
        <translation>Vos textures personnalisées</translation>
    </message>
    <message>
        <source>Your brush library</source>
        <translation>Votre bibliothèque de pinceaux</translation>
    </message>
    <message>
        <source>Your fill texture library</source>
        <translation>Votre bibliothèque de textures de remplissage</translation>
    </message>
    <message>
        <source>the animation is too large: %1 frames of %2 x %3.</source>
        <translation>l&apos;animation est trop grande : %1 images de %2 x %3.</translation>
    </message>
    <message>
        <source>The import stopped before its end and changed nothing.</source>
        <translation>L&apos;importation s&apos;est arrêtée avant la fin et n&apos;a rien modifié.</translation>
    </message>
    <message>
        <source>Work Stopped</source>
        <translation>Travail interrompu</translation>
    </message>
    <message>
        <source>The work stopped before its end and changed nothing.</source>
        <translation>Le travail s&apos;est arrêté avant la fin et n&apos;a rien modifié.</translation>
    </message>
    <message>
        <source>%1 is too large to play with the project&apos;s other sounds: it stays silent.</source>
        <translation>%1 est trop volumineux pour être lu avec les autres sons du projet : il reste muet.</translation>
    </message>
    <message>
        <source>%1: too large to play with the project&apos;s other sounds</source>
        <translation>%1 : trop volumineux pour être lu avec les autres sons du projet</translation>
    </message>
    <message>
        <source>The imported scene has more layers than this one: the figures of its layers after Layer %1 were left out. Import to one layer to keep them.</source>
        <translation>La scène importée a plus de calques que celle-ci : les figures de ses calques après le calque %1 ont été laissées de côté. Importez dans un seul calque pour les garder.</translation>
    </message>
    <message>
        <source>The file manager could not show %1.</source>
        <translation>Le gestionnaire de fichiers n&apos;a pas pu afficher %1.</translation>
    </message>
    <message>
        <source>These segments are already linked.</source>
        <translation>Ces segments sont déjà liés.</translation>
    </message>
    <message>
        <source>No frame is selected to take the background. Select a frame on the timeline.</source>
        <translation>Aucune image n&apos;est sélectionnée pour recevoir l&apos;arrière-plan. Sélectionnez une image dans la timeline.</translation>
    </message>
    <message>
        <source>with the animations before it, too many frames to add at once: %1 frames in all.</source>
        <translation>avec les animations qui la précèdent, trop d&apos;images à ajouter d&apos;un coup : %1 images en tout.</translation>
    </message>
    <message>
        <source>Lower Torso</source>
        <translation>Bas du torse</translation>
    </message>
    <message>
        <source>Lower Back</source>
        <translation>Bas du dos</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Chest</source>
        <translation>Poitrine</translation>
    </message>
    <message>
        <source>Left Forearm</source>
        <translation>Avant-bras gauche</translation>
    </message>
    <message>
        <source>Right Forearm</source>
        <translation>Avant-bras droit</translation>
    </message>
    <message>
        <source>Left Thigh</source>
        <translation>Cuisse gauche</translation>
    </message>
    <message>
        <source>Left Shin</source>
        <translation>Tibia gauche</translation>
    </message>
    <message>
        <source>Right Thigh</source>
        <translation>Cuisse droite</translation>
    </message>
    <message>
        <source>Right Shin</source>
        <translation>Tibia droit</translation>
    </message>
    <message>
        <source>Upper Torso</source>
        <translation>Haut du torse</translation>
    </message>
    <message>
        <source>Upper Back</source>
        <translation>Haut du dos</translation>
    </message>
    <message>
        <source>Mid Spine</source>
        <translation>Milieu du dos</translation>
    </message>
    <message>
        <source>Upper Spine</source>
        <translation>Haut de la colonne</translation>
    </message>
    <message>
        <source>Spine</source>
        <translation>Colonne vertébrale</translation>
    </message>
</context>
<context>
    <name>DropShadowFxWidget</name>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>X Offset</source>
        <translation>Décalage X</translation>
    </message>
    <message>
        <source>Y Offset</source>
        <translation>Décalage Y</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Adoucissement</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Extérieure</translation>
    </message>
    <message>
        <source>Inner</source>
        <translation>Intérieure</translation>
    </message>
</context>
<context>
    <name>EmitterMotionRow</name>
    <message>
        <source>Animate location</source>
        <translation>Animer la position</translation>
    </message>
    <message>
        <source>Animate where this effect comes from. Dragging its handles on the canvas, or editing the location here, then sets a key at the current frame.</source>
        <translation>Animer l&apos;origine de cet effet. Faire glisser ses poignées sur le canevas, ou modifier la position ici, pose alors une clé sur l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Clé précédente</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Ajouter ou retirer une clé sur cette image</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Clé suivante</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Clé %1</translation>
    </message>
    <message>
        <source>1 key</source>
        <translation>1 clé</translation>
    </message>
    <message>
        <source>%1 keys</source>
        <translation>%1 clés</translation>
    </message>
</context>
<context>
    <name>EmitterPanel</name>
    <message>
        <source>Pick on canvas</source>
        <translation>Choisir sur le canevas</translation>
    </message>
    <message>
        <source>Below All Layers</source>
        <translation>Sous tous les calques</translation>
    </message>
    <message>
        <source>Between Layers</source>
        <translation>Entre les calques</translation>
    </message>
    <message>
        <source>Above All Layers</source>
        <translation>Au-dessus de tous les calques</translation>
    </message>
    <message>
        <source>Render:</source>
        <translation>Rendu :</translation>
    </message>
    <message>
        <source>Where in the layer stack this is drawn</source>
        <translation>Position de l&apos;élément dans la pile des calques</translation>
    </message>
    <message>
        <source>Layer #:</source>
        <translation>Calque n° :</translation>
    </message>
    <message>
        <source>Renders just below this layer number</source>
        <translation>Rendu juste sous ce numéro de calque</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>Export Animation</source>
        <translation>Exporter l&apos;animation</translation>
    </message>
    <message>
        <source>Video (MP4)</source>
        <translation>Vidéo (MP4)</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>PNG Image Sequence</source>
        <translation>Séquence d&apos;images PNG</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Draft (50%)</source>
        <translation>Brouillon (50%)</translation>
    </message>
    <message>
        <source>Scene (100%)</source>
        <translation>Scène (100%)</translation>
    </message>
    <message>
        <source>Fit within 1080p (1920×1080)</source>
        <translation>Tenir dans 1080p (1920×1080)</translation>
    </message>
    <message>
        <source>Fit within 4K (3840×2160)</source>
        <translation>Tenir dans 4K (3840×2160)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Size preset:</source>
        <translation>Préréglage de taille :</translation>
    </message>
    <message>
        <source>% of scene size</source>
        <translation>% de la taille de la scène</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination :</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Arrière-plan transparent</translation>
    </message>
    <message>
        <source>All frames</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>From frame:</source>
        <translation>De l&apos;image :</translation>
    </message>
    <message>
        <source>To frame:</source>
        <translation>À l&apos;image :</translation>
    </message>
    <message>
        <source>File numbering starts at:</source>
        <translation>La numérotation des fichiers commence à :</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% de la taille de la scène (uniforme)</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px
Frames: %5</source>
        <translation>Scène : %1 × %2 px
Sortie : %3 × %4 px
Images : %5</translation>
    </message>
    <message>
        <source>
(fits within %1 × %2)</source>
        <translation>
(tient dans %1 × %2)</translation>
    </message>
    <message>
        <source>
Warning: destination drive may not have enough free space.</source>
        <translation>
Attention : le disque de destination n&apos;a peut-être pas assez d&apos;espace libre.</translation>
    </message>
    <message>
        <source>Save Video</source>
        <translation>Enregistrer la vidéo</translation>
    </message>
    <message>
        <source>Video Files (*.mp4)</source>
        <translation>Fichiers vidéo (*.mp4)</translation>
    </message>
    <message>
        <source>Save GIF</source>
        <translation>Enregistrer le GIF</translation>
    </message>
    <message>
        <source>Gif Files (*.gif)</source>
        <translation>Fichiers GIF (*.gif)</translation>
    </message>
    <message>
        <source>Choose Sequence Folder</source>
        <translation>Choisir le dossier de la séquence</translation>
    </message>
    <message>
        <source>Please choose a destination.</source>
        <translation>Veuillez choisir une destination.</translation>
    </message>
    <message>
        <source>Please choose a valid frame range (1–%1).</source>
        <translation>Veuillez choisir une plage d&apos;images valide (1–%1).</translation>
    </message>
    <message>
        <source>The start frame must be before the end frame.</source>
        <translation>L&apos;image de début doit précéder l&apos;image de fin.</translation>
    </message>
    <message>
        <source>The destination drive appears to have only %1 free, but this export may need about %2.

Continue anyway?</source>
        <translation>Le disque de destination semble n&apos;avoir que %1 de libre, mais cet export peut nécessiter environ %2.

Continuer quand même ?</translation>
    </message>
</context>
<context>
    <name>ExportScalePopup</name>
    <message>
        <source>Export Scale</source>
        <translation>Échelle d&apos;export</translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
    <message>
        <source>% of scene size (uniform)</source>
        <translation>% de la taille de la scène (uniforme)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Scene: %1 × %2 px
Output: %3 × %4 px</source>
        <translation>Scène : %1 × %2 px
Sortie : %3 × %4 px</translation>
    </message>
    <message>
        <source>Please choose a scale between 10% and 400%.</source>
        <translation>Veuillez choisir une échelle entre 10% et 400%.</translation>
    </message>
</context>
<context>
    <name>FaceDialogs</name>
    <message>
        <source>The figure this window was opened for is no longer on the stage. Nothing was made.</source>
        <translation>La figure pour laquelle cette fenêtre a été ouverte n&apos;est plus sur la scène. Rien n&apos;a été créé.</translation>
    </message>
</context>
<context>
    <name>FfmpegCli</name>
    <message>
        <source>Failed to start FFmpeg.</source>
        <translation>Impossible de démarrer FFmpeg.</translation>
    </message>
    <message>
        <source>FFmpeg timed out.</source>
        <translation>FFmpeg a dépassé le délai imparti.</translation>
    </message>
    <message>
        <source>FFmpeg failed (exit code %1).</source>
        <translation>Échec de FFmpeg (code de sortie %1).</translation>
    </message>
    <message>
        <source>FFmpeg was not found. Install the ffmpeg package of your system, or put the ffmpeg program on the PATH.</source>
        <translation>FFmpeg est introuvable. Installez le paquet ffmpeg de votre système, ou placez le programme ffmpeg dans le PATH.</translation>
    </message>
    <message>
        <source>Invalid extract path.</source>
        <translation>Chemin d&apos;extraction non valide.</translation>
    </message>
    <message>
        <source>Invalid audio extract path.</source>
        <translation>Chemin d&apos;extraction audio non valide.</translation>
    </message>
    <message>
        <source>FFmpeg was stopped.</source>
        <translation>FFmpeg a été arrêté.</translation>
    </message>
</context>
<context>
    <name>FrameCommandMenus</name>
    <message>
        <source>Set Marker Color</source>
        <translation>Définir la couleur du repère</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>FrameRangePopup</name>
    <message>
        <source>From Frame:</source>
        <translation>De l&apos;image :</translation>
    </message>
    <message>
        <source>To Frame:</source>
        <translation>À l&apos;image :</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>Supplément</translation>
    </message>
    <message>
        <source>Add Text</source>
        <translation>Ajouter du texte</translation>
    </message>
</context>
<context>
    <name>FrameViewer</name>
    <message>
        <source>Frame timeline</source>
        <translation>Timeline des images</translation>
    </message>
    <message>
        <source>Timeline showing frame thumbnails, selection, and playback position.</source>
        <translation>Timeline affichant les vignettes des images, la sélection et la position de lecture.</translation>
    </message>
    <message>
        <source>Set Marker Color</source>
        <translation>Définir la couleur du repère</translation>
    </message>
    <message>
        <source>Camera Tween</source>
        <translation>Interpolation de la caméra</translation>
    </message>
</context>
<context>
    <name>FxGripHandle</name>
    <message>
        <source>Drag to reorder</source>
        <translation>Glisser pour réordonner</translation>
    </message>
</context>
<context>
    <name>FxPickerButton</name>
    <message>
        <source>Choose Effect  ▾</source>
        <translation>Choisir un effet  ▾</translation>
    </message>
</context>
<context>
    <name>FxPropertyCatalog</name>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Évolution</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Vitesse d&apos;évolution</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alpha net</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Scanlines</source>
        <translation>Lignes de balayage</translation>
    </message>
    <message>
        <source>Line Spacing</source>
        <translation>Espacement des lignes</translation>
    </message>
    <message>
        <source>Curvature</source>
        <translation>Courbure</translation>
    </message>
    <message>
        <source>RGB Fringe</source>
        <translation>Frange RVB</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Couleur des lignes</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>Tracking</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Chrominance</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Pertes</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Délavé</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Exposure</source>
        <translation>Exposition</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contraste</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>Highlights</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>Température</translation>
    </message>
    <message>
        <source>Tint</source>
        <translation>Nuance</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Teinte chromatique</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Vibrance</source>
        <translation>Vibrance</translation>
    </message>
    <message>
        <source>Split Tone</source>
        <translation>Virage partiel</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Center X</source>
        <translation>Centre X</translation>
    </message>
    <message>
        <source>Center Y</source>
        <translation>Centre Y</translation>
    </message>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Seuil</translation>
    </message>
    <message>
        <source>Limit Overflow</source>
        <translation>Limiter le débordement</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Couleur de la charge</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Couleur de l&apos;éclair</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Particule</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Var. couleur</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Énergie</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Étendue</translation>
    </message>
    <message>
        <source>Branches</source>
        <translation>Ramifications</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Décalage X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Décalage Y</translation>
    </message>
    <message>
        <source>Tolerance</source>
        <translation>Tolérance</translation>
    </message>
    <message>
        <source>Softness</source>
        <translation>Adoucissement</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Bevel</source>
        <translation>Biseau</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Couverture</translation>
    </message>
    <message>
        <source>Color Influence</source>
        <translation>Influence de la couleur</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Vitesse X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Vitesse Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Complexité</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Épingler les bords</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Graine</translation>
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
        <translation>Zone</translation>
    </message>
</context>
<context>
    <name>FxPropertyKeyBar</name>
    <message>
        <source>Animate this property</source>
        <translation>Animer cette propriété</translation>
    </message>
    <message>
        <source>Previous key</source>
        <translation>Clé précédente</translation>
    </message>
    <message>
        <source>Add or remove a key at this frame</source>
        <translation>Ajouter ou retirer une clé sur cette image</translation>
    </message>
    <message>
        <source>Next key</source>
        <translation>Clé suivante</translation>
    </message>
    <message>
        <source>Stop animating this property</source>
        <translation>Ne plus animer cette propriété</translation>
    </message>
</context>
<context>
    <name>FxTypeRegistry</name>
    <message>
        <source>Blur</source>
        <translation>Flou</translation>
    </message>
    <message>
        <source>Glow</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Shadow</source>
        <translation>Ombre</translation>
    </message>
    <message>
        <source>Colorize</source>
        <translation>Coloriser</translation>
    </message>
    <message>
        <source>Directional Blur</source>
        <translation>Flou directionnel</translation>
    </message>
    <message>
        <source>Light Highlight</source>
        <translation>Reflet lumineux</translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustation (chroma key)</translation>
    </message>
    <message>
        <source>Turbulent Displace</source>
        <translation>Déplacement turbulent</translation>
    </message>
    <message>
        <source>Pixelate</source>
        <translation>Pixeliser</translation>
    </message>
    <message>
        <source>Bloom</source>
        <translation>Bloom</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Énergie</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation>Onde</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Old TV</source>
        <translation>Vieille télé</translation>
    </message>
    <message>
        <source>Chromatic Aberration</source>
        <translation>Aberration chromatique</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Particules</translation>
    </message>
    <message>
        <source>Light Effects</source>
        <translation>Effets de lumière</translation>
    </message>
    <message>
        <source>VHS</source>
        <translation>VHS</translation>
    </message>
    <message>
        <source>Color Adjust</source>
        <translation>Réglage des couleurs</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Lumière</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Distort</source>
        <translation>Déformation</translation>
    </message>
</context>
<context>
    <name>FxWidget</name>
    <message>
        <source>Collapse/expand</source>
        <translation>Replier/déplier</translation>
    </message>
    <message>
        <source>Show or hide this effect</source>
        <translation>Afficher ou masquer cet effet</translation>
    </message>
    <message>
        <source>Effect visibility</source>
        <translation>Visibilité de l&apos;effet</translation>
    </message>
    <message>
        <source>Remove effect</source>
        <translation>Retirer l&apos;effet</translation>
    </message>
    <message>
        <source>Editing on canvas</source>
        <translation>Modification sur le canevas</translation>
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
        <translation>Haut</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>L stick X</source>
        <translation>Stick G X</translation>
    </message>
    <message>
        <source>L stick Y</source>
        <translation>Stick G Y</translation>
    </message>
    <message>
        <source>R stick X</source>
        <translation>Stick D X</translation>
    </message>
    <message>
        <source>R stick Y</source>
        <translation>Stick D Y</translation>
    </message>
    <message>
        <source>L stick</source>
        <translation>Stick G</translation>
    </message>
    <message>
        <source>R stick</source>
        <translation>Stick D</translation>
    </message>
    <message>
        <source>WASD</source>
        <translation>WASD</translation>
    </message>
    <message>
        <source>Arrows</source>
        <translation>Flèches</translation>
    </message>
    <message>
        <source>W/S</source>
        <translation>W/S</translation>
    </message>
    <message>
        <source>Up/Down</source>
        <translation>Haut/Bas</translation>
    </message>
    <message>
        <source>A/D</source>
        <translation>A/D</translation>
    </message>
    <message>
        <source>Left/Right</source>
        <translation>Gauche/Droite</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>Gâchette G</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>Gâchette D</translation>
    </message>
    <message>
        <source>Key…</source>
        <translation>Touche…</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>GlowFxWidget</name>
    <message>
        <source>Glow</source>
        <translation>Lueur</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
</context>
<context>
    <name>GradientStopRampWidget</name>
    <message>
        <source>Remove color stop</source>
        <translation>Retirer le point de couleur</translation>
    </message>
</context>
<context>
    <name>GrainSceneFxWidget</name>
    <message>
        <source>Grain</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
</context>
<context>
    <name>ImageHandlesDialog</name>
    <message>
        <source>Adjust Handles</source>
        <translation>Ajuster les poignées</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ImportScenePopup</name>
    <message>
        <source>Import Scene</source>
        <translation>Importer une scène</translation>
    </message>
    <message>
        <source>Import at Frame:</source>
        <translation>Importer à l&apos;image :</translation>
    </message>
    <message>
        <source>Import to:</source>
        <translation>Importer dans :</translation>
    </message>
    <message>
        <source>Original Layers</source>
        <translation>Calques d&apos;origine</translation>
    </message>
    <message>
        <source>Layer %1</source>
        <translation>Calque %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>InsertTweenedFramesPopup</name>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Insérer des images interpolées</translation>
    </message>
    <message>
        <source>Frames to Insert:</source>
        <translation>Images à insérer :</translation>
    </message>
    <message>
        <source>Tween Type:</source>
        <translation>Type d&apos;interpolation :</translation>
    </message>
</context>
<context>
    <name>InvertSceneFxWidget</name>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
</context>
<context>
    <name>KeyframeCaddyPanel</name>
    <message>
        <source>Regenerate thumbnails (use if the clip&apos;s frames changed)</source>
        <translation>Régénérer les vignettes (si les images du clip ont changé)</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Options du panneau</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Détacher le panneau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Select a clip or image segment to see its frames here.</source>
        <translation>Sélectionnez un clip ou un segment image pour voir ses images ici.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Thumbnail Size</source>
        <translation>Taille des vignettes</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Détacher ce panneau</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Ancrer ce panneau</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>LayersXml</name>
    <message>
        <source>The clips name more layers than the file holds.</source>
        <translation>Les clips nomment plus de calques que le fichier n&apos;en contient.</translation>
    </message>
</context>
<context>
    <name>LegacyFrames</name>
    <message>
        <source>Too many frames for %1 layers in a file this small.</source>
        <translation>Trop d&apos;images pour %1 calques dans un fichier aussi petit.</translation>
    </message>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>La vignette de l&apos;image %1 est trop grande pour un fichier aussi petit.</translation>
    </message>
</context>
<context>
    <name>Library</name>
    <message>
        <source>Library panel</source>
        <translation>Panneau Bibliothèque</translation>
    </message>
    <message>
        <source>Search, browse, and manage library items.</source>
        <translation>Rechercher, parcourir et gérer les éléments de la bibliothèque.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Ajouter la figure à la bibliothèque</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Rechercher...</translation>
    </message>
    <message>
        <source>Library search</source>
        <translation>Recherche dans la bibliothèque</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Show Library Folder</source>
        <translation>Afficher le dossier de la bibliothèque</translation>
    </message>
    <message>
        <source>Library category</source>
        <translation>Catégorie de la bibliothèque</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>Unable to rename included figures.</source>
        <translation>Impossible de renommer les figures incluses.</translation>
    </message>
    <message>
        <source>Choose a Name</source>
        <translation>Choisir un nom</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>There is nothing to save: the item has no frames.</source>
        <translation>Rien à enregistrer : l&apos;élément n&apos;a aucune image.</translation>
    </message>
    <message>
        <source>The library folder %1 could not be made.</source>
        <translation>Le dossier de bibliothèque %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>The library item could not be written to %1.

%2</source>
        <translation>L&apos;élément de bibliothèque n&apos;a pas pu être écrit dans %1.

%2</translation>
    </message>
    <message>
        <source>It is not a library item that can be read.</source>
        <translation>Ce n&apos;est pas un élément de bibliothèque lisible.</translation>
    </message>
    <message>
        <source>Add Library Files</source>
        <translation>Ajouter des fichiers de bibliothèque</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>Aucun fichier choisi.</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importer un fichier de bibliothèque</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Non ajouté à la bibliothèque :
%1</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Fichiers ajoutés à la bibliothèque.</translation>
    </message>
    <message>
        <source>Unable to delete included figures.</source>
        <translation>Impossible de supprimer les figures incluses.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this item?
</source>
        <translation>Voulez-vous vraiment supprimer cet élément ?
</translation>
    </message>
    <message>
        <source>Library Files(*.vklib)</source>
        <translation>Fichiers de bibliothèque(*.vklib)</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Uncategorized</source>
        <translation>Sans catégorie</translation>
    </message>
    <message>
        <source>Unable to rename the file.</source>
        <translation>Impossible de renommer le fichier.</translation>
    </message>
    <message>
        <source>Unable to delete the file.</source>
        <translation>Impossible de supprimer le fichier.</translation>
    </message>
</context>
<context>
    <name>LibraryItem</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
</context>
<context>
    <name>LightHighlightFxWidget</name>
    <message>
        <source>Light Highlight</source>
        <translation>Reflet lumineux</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Rim Width</source>
        <translation>Largeur du liseré</translation>
    </message>
    <message>
        <source>Coverage</source>
        <translation>Couverture</translation>
    </message>
    <message>
        <source>Influence</source>
        <translation>Influence</translation>
    </message>
</context>
<context>
    <name>LightSceneFxWidget</name>
    <message>
        <source>Light Effects</source>
        <translation>Effets de lumière</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type :</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Arc électrique</translation>
    </message>
    <message>
        <source>Pulse / Shockwave</source>
        <translation>Impulsion / onde de choc</translation>
    </message>
    <message>
        <source>Glow Orb</source>
        <translation>Orbe lumineux</translation>
    </message>
    <message>
        <source>Shape &amp;&amp; Placement</source>
        <translation>Forme &amp;&amp; placement</translation>
    </message>
    <message>
        <source>Click a point on the canvas</source>
        <translation>Cliquez sur un point du canevas</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Ring around the start point</source>
        <translation>Anneau autour du point de départ</translation>
    </message>
    <message>
        <source>Ring Radius:</source>
        <translation>Rayon de l&apos;anneau :</translation>
    </message>
    <message>
        <source>Fraction of the scene&apos;s shorter side</source>
        <translation>Fraction du plus petit côté de la scène</translation>
    </message>
    <message>
        <source>Detail:</source>
        <translation>Détail :</translation>
    </message>
    <message>
        <source>How many times the bolt is subdivided</source>
        <translation>Nombre de subdivisions de l&apos;éclair</translation>
    </message>
    <message>
        <source>Jaggedness:</source>
        <translation>Irrégularité :</translation>
    </message>
    <message>
        <source>Branches:</source>
        <translation>Ramifications :</translation>
    </message>
    <message>
        <source>Branch Length:</source>
        <translation>Longueur des branches :</translation>
    </message>
    <message>
        <source>Max Radius:</source>
        <translation>Rayon max. :</translation>
    </message>
    <message>
        <source>Ring Width:</source>
        <translation>Largeur de l&apos;anneau :</translation>
    </message>
    <message>
        <source>Orb Radius:</source>
        <translation>Rayon de l&apos;orbe :</translation>
    </message>
    <message>
        <source>Pixels</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>Orb Pulse:</source>
        <translation>Pulsation de l&apos;orbe :</translation>
    </message>
    <message>
        <source>How much the orb swells each period</source>
        <translation>Gonflement de l&apos;orbe à chaque période</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Période :</translation>
    </message>
    <message>
        <source>Frames per pulse</source>
        <translation>Images par pulsation</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Core:</source>
        <translation>Cœur :</translation>
    </message>
    <message>
        <source>Glow:</source>
        <translation>Lueur :</translation>
    </message>
    <message>
        <source>Core Width:</source>
        <translation>Largeur du cœur :</translation>
    </message>
    <message>
        <source>Glow Width:</source>
        <translation>Largeur de la lueur :</translation>
    </message>
    <message>
        <source>Intensity:</source>
        <translation>Intensité :</translation>
    </message>
    <message>
        <source>Flicker:</source>
        <translation>Scintillement :</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; rendu</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Image de début</translation>
    </message>
    <message>
        <source>End frame (-1 means it runs forever)</source>
        <translation>Image de fin (-1 pour une durée illimitée)</translation>
    </message>
    <message>
        <source>Strike Frames:</source>
        <translation>Images de l&apos;éclair :</translation>
    </message>
    <message>
        <source>How long each strike stays visible</source>
        <translation>Durée de visibilité de chaque éclair</translation>
    </message>
    <message>
        <source>Gap Frames:</source>
        <translation>Images d&apos;intervalle :</translation>
    </message>
    <message>
        <source>Dark frames between strikes (0 strikes continuously)</source>
        <translation>Images sombres entre les éclairs (0 pour des éclairs continus)</translation>
    </message>
    <message>
        <source>Reshape Every:</source>
        <translation>Remodeler toutes les :</translation>
    </message>
    <message>
        <source>Frames between new random bolt shapes</source>
        <translation>Images entre deux nouvelles formes d&apos;éclair aléatoires</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Étincelles</translation>
    </message>
    <message>
        <source>Throw off sparks</source>
        <translation>Projeter des étincelles</translation>
    </message>
    <message>
        <source>Count:</source>
        <translation>Nombre :</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Durée de vie :</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Scene Flash</source>
        <translation>Flash de la scène</translation>
    </message>
    <message>
        <source>Light up the whole scene on each strike</source>
        <translation>Illuminer toute la scène à chaque éclair</translation>
    </message>
    <message>
        <source>Strength:</source>
        <translation>Intensité :</translation>
    </message>
    <message>
        <source>Center:</source>
        <translation>Centre :</translation>
    </message>
    <message>
        <source>Scene flash is available for Lightning</source>
        <translation>Le flash de la scène est disponible pour le type Éclair</translation>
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
        <translation>Ouverte / fermée</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Bouche</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dessins</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>Generated</source>
        <translation>Générée</translation>
    </message>
    <message>
        <source>Phonemes</source>
        <translation>Phonèmes</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Assign each stop. A frame or image switches when that stop is reached. A drawing blends on the way there.</source>
        <translation>Attribuez chaque étape. Une image de clip ou une image bascule quand cette étape est atteinte. Un dessin s&apos;y fond progressivement.</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Son :</translation>
    </message>
    <message>
        <source>Play selected sound</source>
        <translation>Lire le son sélectionné</translation>
    </message>
    <message>
        <source>Recognizer:</source>
        <translation>Reconnaissance :</translation>
    </message>
    <message>
        <source>PocketSphinx (English)</source>
        <translation>PocketSphinx (anglais)</translation>
    </message>
    <message>
        <source>Phonetic (any language)</source>
        <translation>Phonétique (toutes langues)</translation>
    </message>
    <message>
        <source>Dialog script (optional — improves accuracy):</source>
        <translation>Texte du dialogue (facultatif — améliore la précision) :</translation>
    </message>
    <message>
        <source>Enter the spoken dialog if available…</source>
        <translation>Saisissez le dialogue prononcé si vous l&apos;avez…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Lips</source>
        <translation>Lèvres</translation>
    </message>
    <message>
        <source>Two lips, traced from the camera or built from each sound. Line is the outline, Fill is the lip, and Inside is the opening.</source>
        <translation>Deux lèvres, tracées depuis la caméra ou construites à partir de chaque son. Trait est le contour, Remplissage la lèvre et Intérieur l&apos;ouverture.</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Trait</translation>
    </message>
    <message>
        <source>Line color and brush. Stamped brushes and the other line styles are in this picker.</source>
        <translation>Couleur et pinceau du trait. Les pinceaux à tampon et les autres styles de trait se trouvent dans ce sélecteur.</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Fill color. A clear fill leaves Line unfilled.</source>
        <translation>Couleur de remplissage. Un remplissage transparent laisse le trait sans remplissage.</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Color inside the mouth. Black by default. A clear color leaves the opening empty.</source>
        <translation>Couleur de l&apos;intérieur de la bouche. Noir par défaut. Une couleur transparente laisse l&apos;ouverture vide.</translation>
    </message>
    <message>
        <source>Teeth</source>
        <translation>Dents</translation>
    </message>
    <message>
        <source>Color of the upper teeth.</source>
        <translation>Couleur des dents du haut.</translation>
    </message>
    <message>
        <source>Tongue</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Color of the tongue. A clear color hides it.</source>
        <translation>Couleur de la langue. Une couleur transparente la masque.</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Stroke width of this generated mouth.</source>
        <translation>Épaisseur du trait de cette bouche générée.</translation>
    </message>
    <message>
        <source>Exaggerate</source>
        <translation>Exagération</translation>
    </message>
    <message>
        <source>Scales the expression. 1 follows the face as read. Higher pushes smiles, frowns, and openings further.</source>
        <translation>Amplifie l&apos;expression. 1 suit le visage tel qu&apos;il est lu. Plus haut, les sourires, moues et ouvertures sont poussés plus loin.</translation>
    </message>
    <message>
        <source>Max open</source>
        <translation>Ouverture max.</translation>
    </message>
    <message>
        <source>How wide the mouth can open. Lower keeps a small character&apos;s mouth from swallowing the face.</source>
        <translation>Jusqu&apos;où la bouche peut s&apos;ouvrir. Plus bas, la bouche d&apos;un petit personnage n&apos;avale pas son visage.</translation>
    </message>
    <message>
        <source>Upper lip</source>
        <translation>Lèvre supérieure</translation>
    </message>
    <message>
        <source>0 opens by dropping the jaw. 1 lifts the upper lip as far as the lower one drops.</source>
        <translation>0 ouvre en abaissant la mâchoire. 1 lève la lèvre supérieure autant que la lèvre inférieure descend.</translation>
    </message>
    <message>
        <source>Taper</source>
        <translation>Effilement</translation>
    </message>
    <message>
        <source>0 is an even line. Higher thins the corners like a brush stroke.</source>
        <translation>0 donne un trait régulier. Plus haut, les coins s&apos;amincissent comme un coup de pinceau.</translation>
    </message>
    <message>
        <source>Smirk</source>
        <translation>Rictus</translation>
    </message>
    <message>
        <source>How far one corner tips up while the other drops. 0 keeps the corners level, 2 doubles a smirk.</source>
        <translation>Combien un coin remonte pendant que l&apos;autre descend. 0 garde les coins à niveau, 2 double le rictus.</translation>
    </message>
    <message>
        <source>Mood</source>
        <translation>Humeur</translation>
    </message>
    <message>
        <source>Left leans sad, right leans happy. The middle follows the face as read. At either end the opposite expression barely gets through.</source>
        <translation>À gauche, tendance triste ; à droite, tendance joyeuse. Le milieu suit le visage tel qu&apos;il est lu. Aux extrémités, l&apos;expression opposée passe à peine.</translation>
    </message>
    <message>
        <source>Timing</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Every frame</source>
        <translation>Chaque image</translation>
    </message>
    <message>
        <source>On twos</source>
        <translation>En deux</translation>
    </message>
    <message>
        <source>On threes</source>
        <translation>En trois</translation>
    </message>
    <message>
        <source>How often the mouth may change when recording or applying lip sync. Twos and threes hold each mouth for 2 or 3 frames, like hand-drawn animation.</source>
        <translation>Fréquence à laquelle la bouche peut changer lors de l&apos;enregistrement ou de l&apos;application de la synchro labiale. En deux et en trois, chaque bouche est tenue 2 ou 3 images, comme en animation traditionnelle.</translation>
    </message>
    <message>
        <source>Accents</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Dimples at smiling corners and a short line under an open lower lip.</source>
        <translation>Des fossettes aux coins souriants et un petit trait sous une lèvre inférieure ouverte.</translation>
    </message>
    <message>
        <source>Open and closed</source>
        <translation>Ouverte et fermée</translation>
    </message>
    <message>
        <source>Lip sync and Follow use a shut mouth and one open mouth.</source>
        <translation>La synchro labiale et le suivi utilisent une bouche fermée et une bouche ouverte.</translation>
    </message>
    <message>
        <source>Holds the open mouth while pressed. Release shows the shut mouth.</source>
        <translation>Maintient la bouche ouverte tant qu&apos;il est appuyé. Au relâchement, la bouche fermée s&apos;affiche.</translation>
    </message>
    <message>
        <source>Use a vertical line where the mouth sits, drawn downward. The mouth crosses that line and opens along it.</source>
        <translation>Utilisez une ligne verticale à l&apos;emplacement de la bouche, tracée vers le bas. La bouche croise cette ligne et s&apos;ouvre le long de celle-ci.</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Fermée</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouverte</translation>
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
        <translation>Autre</translation>
    </message>
    <message>
        <source>Rest</source>
        <translation>Repos</translation>
    </message>
    <message>
        <source>Choose a segment that has images or a clip.</source>
        <translation>Choisissez un segment qui contient des images ou un clip.</translation>
    </message>
    <message>
        <source>Lip Sync</source>
        <translation>Synchro labiale</translation>
    </message>
    <message>
        <source>Select a segment that has images or a movie clip.</source>
        <translation>Sélectionnez un segment qui contient des images ou un clip.</translation>
    </message>
    <message>
        <source>Choose a sound clip to analyze.</source>
        <translation>Choisissez un clip audio à analyser.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app.</source>
        <translation>Rhubarb est introuvable à côté de l&apos;application.</translation>
    </message>
    <message>
        <source>Could not make a folder for the lip-sync files in %1.</source>
        <translation>Impossible de créer un dossier pour les fichiers de synchro labiale dans %1.</translation>
    </message>
    <message>
        <source>Select the segment the mouth should be drawn on.</source>
        <translation>Sélectionnez le segment sur lequel dessiner la bouche.</translation>
    </message>
    <message>
        <source>Turn on the camera to see what it reads.</source>
        <translation>Allumez la caméra pour voir ce qu&apos;elle lit.</translation>
    </message>
    <message>
        <source>Face the camera to see what it reads.</source>
        <translation>Placez-vous face à la caméra pour voir ce qu&apos;elle lit.</translation>
    </message>
    <message>
        <source>Rest your face for a moment so frowns read from your own resting mouth.</source>
        <translation>Détendez votre visage un instant pour que les moues soient lues à partir de votre bouche au repos.</translation>
    </message>
    <message>
        <source>Stop %1</source>
        <translation>Étape %1</translation>
    </message>
    <message>
        <source>This channel has no stops yet.</source>
        <translation>Ce canal n&apos;a pas encore d&apos;étape.</translation>
    </message>
    <message>
        <source>Shows this stop while held. Release returns to Closed.</source>
        <translation>Affiche cette étape tant qu&apos;il est maintenu. Au relâchement, retour à Fermée.</translation>
    </message>
    <message>
        <source>Shows this stop while held. A button takes the mouth off the camera. Nothing held stays on the rest stop.</source>
        <translation>Affiche cette étape tant qu&apos;il est maintenu. Un bouton libère la bouche de la caméra. Sans bouton maintenu, l&apos;étape de repos reste affichée.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Touche</translation>
    </message>
    <message>
        <source>Press, then a key. Hold that key to show this stop. Escape clears it.</source>
        <translation>Appuyez, puis sur une touche. Maintenez cette touche pour afficher cette étape. Échap l&apos;efface.</translation>
    </message>
    <message>
        <source>No sounds cover the current frame or start later in the scene.</source>
        <translation>Aucun son ne couvre l&apos;image actuelle ni ne commence plus loin dans la scène.</translation>
    </message>
    <message>
        <source>Rhubarb was not found next to the app. Place rhubarb (and its res folder) in a “rhubarb” folder beside Vellumkin.</source>
        <translation>Rhubarb est introuvable à côté de l&apos;application. Placez rhubarb (et son dossier res) dans un dossier « rhubarb » à côté de Vellumkin.</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>%1  (frame %2)</source>
        <translation>%1  (image %2)</translation>
    </message>
    <message>
        <source>Holds the open drawing while pressed. Release shows Closed.</source>
        <translation>Maintient le dessin ouvert tant qu&apos;il est appuyé. Au relâchement, Fermée s&apos;affiche.</translation>
    </message>
    <message>
        <source>Frame %1</source>
        <translation>Image %1</translation>
    </message>
    <message>
        <source>Press, then a key. Hold this key to show this frame. Escape clears it.</source>
        <translation>Appuyez, puis sur une touche. Maintenez cette touche pour afficher cette image. Échap l&apos;efface.</translation>
    </message>
    <message>
        <source>Put the mouth back to how it was when this window opened.</source>
        <translation>Remettre la bouche telle qu&apos;elle était à l&apos;ouverture de cette fenêtre.</translation>
    </message>
    <message>
        <source>Keep this mouth for Follow and Record.</source>
        <translation>Garder cette bouche pour Suivre et Enregistrer.</translation>
    </message>
    <message>
        <source>Apply draws this mouth on the selected segment for every frame of the sound. No camera needed.</source>
        <translation>Appliquer dessine cette bouche sur le segment sélectionné pour chaque image du son. Aucune caméra nécessaire.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is the talking mouth. A button holds Open while it is pressed.</source>
        <translation>Fermée est la bouche au repos. Ouverte est la bouche qui parle. Un bouton maintient Ouverte tant qu&apos;il est appuyé.</translation>
    </message>
    <message>
        <source>Choose the sounds you have. Off skips one, and the camera uses the closest drawing. A wide mouth uses the open drawing.</source>
        <translation>Choisissez les sons dont vous disposez. Désactivé ignore un son, et la caméra utilise le dessin le plus proche. Une bouche grande ouverte utilise le dessin ouvert.</translation>
    </message>
    <message>
        <source>A missing shape uses the closest drawing. A wide mouth uses Open.</source>
        <translation>Une forme manquante utilise le dessin le plus proche. Une bouche grande ouverte utilise Ouverte.</translation>
    </message>
    <message>
        <source>Follow and Record use this live.</source>
        <translation>Suivre et Enregistrer l&apos;utilisent en direct.</translation>
    </message>
    <message>
        <source>Closed is the resting mouth. Open is every other sound.</source>
        <translation>Fermée est la bouche au repos. Ouverte sert pour tous les autres sons.</translation>
    </message>
    <message>
        <source>Off skips a sound. Apply uses the closest drawing you did set.</source>
        <translation>Désactivé ignore un son. Appliquer utilise le dessin défini le plus proche.</translation>
    </message>
    <message>
        <source>A I uses Open. E uses Smile. O, U, and W Q use Round. M B P uses Closed. Several sounds can share one drawing.</source>
        <translation>A I utilise Ouverte. E utilise Sourire. O, U et W Q utilisent Ronde. M B P utilise Fermée. Plusieurs sons peuvent partager un même dessin.</translation>
    </message>
    <message>
        <source>Assign Closed and Open. Rest and M B P use Closed. Every other sound uses Open.</source>
        <translation>Attribuez Fermée et Ouverte. Repos et M B P utilisent Fermée. Tous les autres sons utilisent Ouverte.</translation>
    </message>
    <message>
        <source>Assign each stop to a sound. A frame switches when the sound reaches that stop. A drawing blends into it.</source>
        <translation>Attribuez chaque étape à un son. Une image bascule quand le son atteint cette étape. Un dessin s&apos;y fond progressivement.</translation>
    </message>
    <message>
        <source>Analyzing audio…</source>
        <translation>Analyse de l&apos;audio…</translation>
    </message>
    <message>
        <source>K S T</source>
        <translation>K S T</translation>
    </message>
    <message>
        <source>Eh</source>
        <translation>È</translation>
    </message>
    <message>
        <source>Ah</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Oh</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Oo W</source>
        <translation>Ou W</translation>
    </message>
    <message>
        <source>How this mouth draws each sound with the settings above.</source>
        <translation>Comment cette bouche dessine chaque son avec les réglages ci-dessus.</translation>
    </message>
    <message>
        <source>What the camera reads right now, before Exaggerate and Max open.</source>
        <translation>Ce que la caméra lit en ce moment, avant Exagération et Ouverture max.</translation>
    </message>
    <message>
        <source>Smile</source>
        <translation>Sourire</translation>
    </message>
    <message>
        <source>Round</source>
        <translation>Ronde</translation>
    </message>
    <message>
        <source>Unable to open Rhubarb output: %1</source>
        <translation>Impossible d&apos;ouvrir la sortie de Rhubarb : %1</translation>
    </message>
    <message>
        <source>Invalid Rhubarb data file.</source>
        <translation>Fichier de données Rhubarb non valide.</translation>
    </message>
    <message>
        <source>Rhubarb failed.</source>
        <translation>Rhubarb a échoué.</translation>
    </message>
    <message>
        <source>Rhubarb executable not found.</source>
        <translation>Exécutable Rhubarb introuvable.</translation>
    </message>
    <message>
        <source>Rhubarb took too long and was stopped.</source>
        <translation>Rhubarb a mis trop de temps et a été arrêté.</translation>
    </message>
    <message>
        <source>Rhubarb failed (exit code %1).</source>
        <translation>Rhubarb a échoué (code de sortie %1).</translation>
    </message>
    <message>
        <source>Unused</source>
        <translation>Inutilisée</translation>
    </message>
    <message>
        <source>Wide</source>
        <translation>Étirée</translation>
    </message>
    <message>
        <source>Funnel</source>
        <translation>En entonnoir</translation>
    </message>
    <message>
        <source>Pucker</source>
        <translation>Moue</translation>
    </message>
    <message>
        <source>Lower lip</source>
        <translation>Lèvre inférieure</translation>
    </message>
    <message>
        <source>Could not write the dialog script file for Rhubarb: %1</source>
        <translation>Impossible d&apos;écrire le fichier du texte du dialogue pour Rhubarb : %1</translation>
    </message>
    <message>
        <source>Failed to start Rhubarb: %1</source>
        <translation>Impossible de démarrer Rhubarb : %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Frame Picker</source>
        <translation>Sélecteur d&apos;images</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>Personnage</translation>
    </message>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message>
        <source>Switch workspace layout</source>
        <translation>Changer la disposition de l&apos;espace de travail</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export Animation (Alt+V)</source>
        <translation>Exporter l&apos;animation (Alt+V)</translation>
    </message>
    <message>
        <source>Export Animation</source>
        <translation>Exporter l&apos;animation</translation>
    </message>
    <message>
        <source>Motion Paths</source>
        <translation>Trajectoires</translation>
    </message>
    <message>
        <source>OpenGL Required</source>
        <translation>OpenGL requis</translation>
    </message>
    <message>
        <source>Vellumkin requires OpenGL 3.2 or newer for drawing, stamp brushes, and export. The app may not work correctly until your graphics drivers are updated.</source>
        <translation>Vellumkin nécessite OpenGL 3.2 ou plus récent pour le dessin, les pinceaux à tampon et l&apos;export. L&apos;application risque de ne pas fonctionner correctement tant que vos pilotes graphiques ne sont pas mis à jour.</translation>
    </message>
    <message>
        <source>Vellumkin</source>
        <translation>Vellumkin</translation>
    </message>
    <message>
        <source>Save before installing the update?
</source>
        <translation>Enregistrer avant d&apos;installer la mise à jour ?
</translation>
    </message>
    <message>
        <source>Check for Updates</source>
        <translation>Rechercher des mises à jour</translation>
    </message>
    <message>
        <source>Save before closing?
</source>
        <translation>Enregistrer avant de fermer ?
</translation>
    </message>
    <message>
        <source>Bypass Path</source>
        <translation>Ignorer les trajectoires</translation>
    </message>
    <message>
        <source>Show timing paths as guides; clicks go to drawing tools</source>
        <translation>Afficher les trajectoires de timing comme guides ; les clics vont aux outils de dessin</translation>
    </message>
    <message>
        <source>Move Path</source>
        <translation>Déplacer la trajectoire</translation>
    </message>
    <message>
        <source>Move or scale a timing path</source>
        <translation>Déplacer ou redimensionner une trajectoire de timing</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Trajectoire</translation>
    </message>
    <message>
        <source>Draw a freehand timing path</source>
        <translation>Dessiner une trajectoire de timing à main levée</translation>
    </message>
    <message>
        <source>Path Line</source>
        <translation>Trajectoire droite</translation>
    </message>
    <message>
        <source>Create a straight timing path</source>
        <translation>Créer une trajectoire de timing droite</translation>
    </message>
    <message>
        <source>Path Rectangle</source>
        <translation>Trajectoire rectangulaire</translation>
    </message>
    <message>
        <source>Create a rectangular timing path</source>
        <translation>Créer une trajectoire de timing rectangulaire</translation>
    </message>
    <message>
        <source>Path Circle</source>
        <translation>Trajectoire circulaire</translation>
    </message>
    <message>
        <source>Create a circular timing path</source>
        <translation>Créer une trajectoire de timing circulaire</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Play (Space)</source>
        <translation>Lecture (Space)</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Loop Playback</source>
        <translation>Lecture en boucle</translation>
    </message>
    <message>
        <source>Pick Across Layers</source>
        <translation>Sélection sur tous les calques</translation>
    </message>
    <message>
        <source>Pick across layers when nothing hit</source>
        <translation>Sélectionner sur les autres calques si rien n&apos;est touché</translation>
    </message>
    <message>
        <source>Play Last 10 Frames</source>
        <translation>Lire les 10 dernières images</translation>
    </message>
    <message>
        <source>Play last 10 frames (Shift + Space)</source>
        <translation>Lire les 10 dernières images (Maj + Espace)</translation>
    </message>
    <message>
        <source>Play Last 50 Frames</source>
        <translation>Lire les 50 dernières images</translation>
    </message>
    <message>
        <source>Play last 50 frames (Ctrl + Space)</source>
        <translation>Lire les 50 dernières images (Ctrl + Espace)</translation>
    </message>
    <message>
        <source>High Quality</source>
        <translation>Haute qualité</translation>
    </message>
    <message>
        <source>Show Final Images for Preview</source>
        <translation>Afficher les images finales pour l&apos;aperçu</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Mise au point</translation>
    </message>
    <message>
        <source>Focus Check</source>
        <translation>Contrôle de la mise au point</translation>
    </message>
    <message>
        <source>Pick Focus</source>
        <translation>Choisir la zone de mise au point</translation>
    </message>
    <message>
        <source>Pick Focus Check Area</source>
        <translation>Choisir la zone de contrôle de la mise au point</translation>
    </message>
    <message>
        <source>Flip Canvas Horizontally</source>
        <translation>Retourner le canevas horizontalement</translation>
    </message>
    <message>
        <source>Flip the stop-motion canvas horizontally</source>
        <translation>Retourner horizontalement le canevas stop motion</translation>
    </message>
    <message>
        <source>Difference Mode</source>
        <translation>Mode différence</translation>
    </message>
    <message>
        <source>Compare the line-up image with live view (same = black, differences = gray/white)</source>
        <translation>Comparer l&apos;image de calage avec la visée en direct (identique = noir, différences = gris/blanc)</translation>
    </message>
    <message>
        <source>Place Capture Camera Here</source>
        <translation>Placer la caméra de capture ici</translation>
    </message>
    <message>
        <source>Set the stop-motion capture camera on this frame</source>
        <translation>Placer la caméra de capture stop motion sur cette image</translation>
    </message>
    <message>
        <source>Move Capture Camera to End</source>
        <translation>Déplacer la caméra de capture à la fin</translation>
    </message>
    <message>
        <source>Park the stop-motion capture camera after the last shot</source>
        <translation>Placer la caméra de capture stop motion après la dernière prise</translation>
    </message>
    <message>
        <source>Capture Frame</source>
        <translation>Capturer l&apos;image</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame (Enter / NumPad Enter)</source>
        <translation>Capturer l&apos;image actuelle de la visée en direct / de l&apos;appareil (Enter / NumPad Enter)</translation>
    </message>
    <message>
        <source>Go to Live View</source>
        <translation>Aller à la visée en direct</translation>
    </message>
    <message>
        <source>Park on the capture camera / live view (NumPad 3)</source>
        <translation>Se placer sur la caméra de capture / la visée en direct (NumPad 3)</translation>
    </message>
    <message>
        <source>Delete Last Capture</source>
        <translation>Supprimer la dernière capture</translation>
    </message>
    <message>
        <source>Delete the most recent capture and park the camera after the new last frame by Expose as (7)</source>
        <translation>Supprimer la capture la plus récente et placer la caméra après la nouvelle dernière image, selon la valeur Exposer (7)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Send Backward</source>
        <translation>Reculer</translation>
    </message>
    <message>
        <source>Send Backward (Ctrl + Shift + B)</source>
        <translation>Reculer (Ctrl + Maj + B)</translation>
    </message>
    <message>
        <source>Bring Forward</source>
        <translation>Avancer</translation>
    </message>
    <message>
        <source>Bring Forward (Ctrl + Shift + F)</source>
        <translation>Avancer (Ctrl + Maj + F)</translation>
    </message>
    <message>
        <source>Send Back</source>
        <translation>Tout à l&apos;arrière</translation>
    </message>
    <message>
        <source>Move to Back (Shift + B)</source>
        <translation>Placer tout à l&apos;arrière (Maj + B)</translation>
    </message>
    <message>
        <source>Bring Front</source>
        <translation>Tout à l&apos;avant</translation>
    </message>
    <message>
        <source>Bring to Front (Shift + F)</source>
        <translation>Placer tout à l&apos;avant (Maj + F)</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Center Figure (Shift + C)</source>
        <translation>Centrer la figure (Maj + C)</translation>
    </message>
    <message>
        <source>Show Middle Dots</source>
        <translation>Afficher les points centraux</translation>
    </message>
    <message>
        <source>Show Dot Handles</source>
        <translation>Afficher les poignées</translation>
    </message>
    <message>
        <source>Show Dot Handles (click-and-hold for size options)</source>
        <translation>Afficher les poignées (clic maintenu pour choisir la taille)</translation>
    </message>
    <message>
        <source>Normal Dots</source>
        <translation>Poignées normales</translation>
    </message>
    <message>
        <source>Half Size Dots</source>
        <translation>Poignées demi-taille</translation>
    </message>
    <message>
        <source>Tiny Dots</source>
        <translation>Poignées minuscules</translation>
    </message>
    <message>
        <source>Toggle Fill</source>
        <translation>Activer/désactiver le remplissage</translation>
    </message>
    <message>
        <source>Toggle Static</source>
        <translation>Activer/désactiver Statique</translation>
    </message>
    <message>
        <source>Toggle Anchor</source>
        <translation>Activer/désactiver l&apos;ancrage</translation>
    </message>
    <message>
        <source>Toggle Anchor (Alt+A)</source>
        <translation>Activer/désactiver l&apos;ancrage (Alt+A)</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Timeline avancée</translation>
    </message>
    <message>
        <source>Toggle Advanced Timeline (Alt+X)</source>
        <translation>Afficher/masquer la timeline avancée (Alt+X)</translation>
    </message>
    <message>
        <source>Hide Panels</source>
        <translation>Masquer les panneaux</translation>
    </message>
    <message>
        <source>Hide panels and timeline</source>
        <translation>Masquer les panneaux et la timeline</translation>
    </message>
    <message>
        <source>Show Actual Size</source>
        <translation>Afficher en taille réelle</translation>
    </message>
    <message>
        <source>Reset Scale</source>
        <translation>Réinitialiser l&apos;échelle</translation>
    </message>
    <message>
        <source>Reset Scale (0)</source>
        <translation>Réinitialiser l&apos;échelle (0)</translation>
    </message>
    <message>
        <source>Scale Down</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Scale Down (-)</source>
        <translation>Réduire (-)</translation>
    </message>
    <message>
        <source>Scale Up</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Scale Up (+)</source>
        <translation>Agrandir (+)</translation>
    </message>
    <message>
        <source>Raise Fill Opacity</source>
        <translation>Augmenter l&apos;opacité du remplissage</translation>
    </message>
    <message>
        <source>Lower the Fill Transparency</source>
        <translation>Diminuer la transparence du remplissage</translation>
    </message>
    <message>
        <source>Lower Fill Opacity</source>
        <translation>Diminuer l&apos;opacité du remplissage</translation>
    </message>
    <message>
        <source>Raise the Fill Transparency</source>
        <translation>Augmenter la transparence du remplissage</translation>
    </message>
    <message>
        <source>Raise Opacity</source>
        <translation>Augmenter l&apos;opacité</translation>
    </message>
    <message>
        <source>Lower the Transparency</source>
        <translation>Diminuer la transparence</translation>
    </message>
    <message>
        <source>Lower Opacity</source>
        <translation>Diminuer l&apos;opacité</translation>
    </message>
    <message>
        <source>Raise the Transparency</source>
        <translation>Augmenter la transparence</translation>
    </message>
    <message>
        <source>Set Gradient Color</source>
        <translation>Définir la couleur du dégradé</translation>
    </message>
    <message>
        <source>Set Color (Shift + E)</source>
        <translation>Définir la couleur (Maj + E)</translation>
    </message>
    <message>
        <source>Set Color</source>
        <translation>Définir la couleur</translation>
    </message>
    <message>
        <source>Set Color (Alt + C)</source>
        <translation>Définir la couleur (Alt + C)</translation>
    </message>
    <message>
        <source>Eraser Tool</source>
        <translation>Outil Gomme</translation>
    </message>
    <message>
        <source>Select Eraser Tool</source>
        <translation>Choisir l&apos;outil Gomme</translation>
    </message>
    <message>
        <source>Make Mouth Shapes</source>
        <translation>Créer les formes de bouche</translation>
    </message>
    <message>
        <source>New Stick Figure</source>
        <translation>Nouvelle figure filaire</translation>
    </message>
    <message>
        <source>New Vrel (S)</source>
        <translation>Nouvelle figure filaire (S)</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch</source>
        <translation>Dupliquer et symétriser la branche</translation>
    </message>
    <message>
        <source>Duplicate and Mirror Branch (Ctrl + Shift + D)</source>
        <translation>Dupliquer et symétriser la branche (Ctrl + Maj + D)</translation>
    </message>
    <message>
        <source>Mirror Branch</source>
        <translation>Symétriser la branche</translation>
    </message>
    <message>
        <source>Mirror Branch (Alt + H)</source>
        <translation>Symétriser la branche (Alt + H)</translation>
    </message>
    <message>
        <source>Duplicate Branch</source>
        <translation>Dupliquer la branche</translation>
    </message>
    <message>
        <source>Duplicate Branch (Shift + D)</source>
        <translation>Dupliquer la branche (Maj + D)</translation>
    </message>
    <message>
        <source>Duplicate Segment</source>
        <translation>Dupliquer le segment</translation>
    </message>
    <message>
        <source>Duplicate Segment (Ctrl + D)</source>
        <translation>Dupliquer le segment (Ctrl + D)</translation>
    </message>
    <message>
        <source>Create Mouth</source>
        <translation>Créer une bouche</translation>
    </message>
    <message>
        <source>Create a clip of Preston Blair mouth shapes on this segment</source>
        <translation>Créer un clip de formes de bouche Preston Blair sur ce segment</translation>
    </message>
    <message>
        <source>Add Smile, Open, Round and Closed frames bent from this clip&apos;s mouth</source>
        <translation>Ajouter les images Sourire, Ouverte, Ronde et Fermée, déformées à partir de la bouche de ce clip</translation>
    </message>
    <message>
        <source>Create Eyes</source>
        <translation>Créer des yeux</translation>
    </message>
    <message>
        <source>Create an eye clip on this segment, with a masked pupil and a Blink morph</source>
        <translation>Créer un clip d&apos;œil sur ce segment, avec une pupille masquée et un morph Clignement</translation>
    </message>
    <message>
        <source>Link Segments</source>
        <translation>Lier les segments</translation>
    </message>
    <message>
        <source>Link selected segments so they move together (Ctrl/Cmd-drag to multi-select segments first)</source>
        <translation>Lier les segments sélectionnés pour qu&apos;ils bougent ensemble (Ctrl/Cmd-glisser d&apos;abord pour sélectionner plusieurs segments)</translation>
    </message>
    <message>
        <source>Unlink Segments</source>
        <translation>Délier les segments</translation>
    </message>
    <message>
        <source>Unlink segments that move together (Esc also unlinks while a linked segment is active)</source>
        <translation>Délier les segments qui bougent ensemble (Échap délie aussi tant qu&apos;un segment lié est actif)</translation>
    </message>
    <message>
        <source>Flip Seg V</source>
        <translation>Retourner seg. V</translation>
    </message>
    <message>
        <source>Mirror Segment Vertically (Alt + M)</source>
        <translation>Symétriser le segment verticalement (Alt + M)</translation>
    </message>
    <message>
        <source>Mirror Segment</source>
        <translation>Symétriser le segment</translation>
    </message>
    <message>
        <source>Mirror Segment (Ctrl + H)</source>
        <translation>Symétriser le segment (Ctrl + H)</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>Retourner H</translation>
    </message>
    <message>
        <source>Flip Horizontally (Shift + H)</source>
        <translation>Retourner horizontalement (Maj + H)</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>Retourner V</translation>
    </message>
    <message>
        <source>Flip Vertically (Shift + V)</source>
        <translation>Retourner verticalement (Maj + V)</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>Add Figure to Library</source>
        <translation>Ajouter la figure à la bibliothèque</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Mémoriser la dernière cadence (images par seconde)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Blank Frame</source>
        <translation>Image vide</translation>
    </message>
    <message>
        <source>Blank Frame (N)</source>
        <translation>Image vide (N)</translation>
    </message>
    <message>
        <source>Fx</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Toggle Library (/)</source>
        <translation>Afficher/masquer la bibliothèque (/)</translation>
    </message>
    <message>
        <source>Toggle the Frame Picker panel</source>
        <translation>Afficher/masquer le panneau Sélecteur d&apos;images</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Panneau Morphs</translation>
    </message>
    <message>
        <source>Toggle the Morph panel</source>
        <translation>Afficher/masquer le panneau Morphs</translation>
    </message>
    <message>
        <source>Toggle the Motion Paths planning panel</source>
        <translation>Afficher/masquer le panneau de planification des trajectoires</translation>
    </message>
    <message>
        <source>Open Backups Folder</source>
        <translation>Ouvrir le dossier des sauvegardes</translation>
    </message>
    <message>
        <source>Open Most Recent Backup</source>
        <translation>Ouvrir la sauvegarde la plus récente</translation>
    </message>
    <message>
        <source>Split Audio</source>
        <translation>Scinder l&apos;audio</translation>
    </message>
    <message>
        <source>Split the audio clip at the playhead into two clips</source>
        <translation>Scinder le clip audio en deux à la tête de lecture</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Paste After Frame</source>
        <translation>Coller après l&apos;image</translation>
    </message>
    <message>
        <source>Paste After Frame (Alt + Shift + V)</source>
        <translation>Coller après l&apos;image (Alt + Maj + V)</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Paste Insert</source>
        <translation>Coller en insérant</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Exit Fx Panel</source>
        <translation>Quitter le panneau FX</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Duplicate Frame</source>
        <translation>Dupliquer l&apos;image</translation>
    </message>
    <message>
        <source>Duplicate Frame (D)</source>
        <translation>Dupliquer l&apos;image (D)</translation>
    </message>
    <message>
        <source>Done Editing Clip</source>
        <translation>Terminer l&apos;édition du clip</translation>
    </message>
    <message>
        <source>Done Editing Clip (Alt + D)</source>
        <translation>Terminer l&apos;édition du clip (Alt + D)</translation>
    </message>
    <message>
        <source>Cancel Editing</source>
        <translation>Annuler l&apos;édition</translation>
    </message>
    <message>
        <source>Edit Clip</source>
        <translation>Éditer le clip</translation>
    </message>
    <message>
        <source>Edit Clip (Alt + G)</source>
        <translation>Éditer le clip (Alt + G)</translation>
    </message>
    <message>
        <source>Convert to Clip</source>
        <translation>Convertir en clip</translation>
    </message>
    <message>
        <source>Convert to Clip (Ctrl + G)</source>
        <translation>Convertir en clip (Ctrl + G)</translation>
    </message>
    <message>
        <source>New Clip</source>
        <translation>Nouveau clip</translation>
    </message>
    <message>
        <source>New Clip (Alt + N)</source>
        <translation>Nouveau clip (Alt + N)</translation>
    </message>
    <message>
        <source>Import Scene…</source>
        <translation>Importer une scène…</translation>
    </message>
    <message>
        <source>Copy the figures of another project</source>
        <translation>Copier les figures d&apos;un autre projet</translation>
    </message>
    <message>
        <source>Add Figure Clips to Character</source>
        <translation>Ajouter les clips de la figure au personnage</translation>
    </message>
    <message>
        <source>Add clips from the selected figure to the character stack</source>
        <translation>Ajouter les clips de la figure sélectionnée à la pile du personnage</translation>
    </message>
    <message>
        <source>Add Character to Frame</source>
        <translation>Ajouter le personnage à l&apos;image</translation>
    </message>
    <message>
        <source>Place this character&apos;s visible clips on the Animation frame you were on</source>
        <translation>Placer les clips visibles de ce personnage sur l&apos;image d&apos;animation où vous étiez</translation>
    </message>
    <message>
        <source>Split Clip</source>
        <translation>Scinder le clip</translation>
    </message>
    <message>
        <source>Split Clip (Ctrl + Shift + G)</source>
        <translation>Scinder le clip (Ctrl + Maj + G)</translation>
    </message>
    <message>
        <source>Make Unique</source>
        <translation>Rendre unique</translation>
    </message>
    <message>
        <source>Make this clip instance independent of other instances</source>
        <translation>Rendre cette instance du clip indépendante des autres instances</translation>
    </message>
    <message>
        <source>Export Animation…</source>
        <translation>Exporter l&apos;animation…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Ripple Delete</source>
        <translation>Supprimer et raccrocher</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Add Frame</source>
        <translation>Ajouter une image</translation>
    </message>
    <message>
        <source>Add Frame (A)</source>
        <translation>Ajouter une image (A)</translation>
    </message>
    <message>
        <source>You have unsaved work.
Save before creating a new scene?
</source>
        <translation>Votre travail n&apos;est pas enregistré.
Enregistrer avant de créer une nouvelle scène ?
</translation>
    </message>
    <message>
        <source>Select All Frames</source>
        <translation>Sélectionner toutes les images</translation>
    </message>
    <message>
        <source>Select All Frames (Shift + A)</source>
        <translation>Sélectionner toutes les images (Maj + A)</translation>
    </message>
    <message>
        <source>Select Frames To End</source>
        <translation>Sélectionner les images jusqu&apos;à la fin</translation>
    </message>
    <message>
        <source>Select Frames To Beginning</source>
        <translation>Sélectionner les images jusqu&apos;au début</translation>
    </message>
    <message>
        <source>Select Previous</source>
        <translation>Sélectionner le précédent</translation>
    </message>
    <message>
        <source>Select Next</source>
        <translation>Sélectionner le suivant</translation>
    </message>
    <message>
        <source>Previous Frame</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Next Frame</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Previous Keyframe</source>
        <translation>Image clé précédente</translation>
    </message>
    <message>
        <source>Previous Keyframe on Active Layer (Alt+,)</source>
        <translation>Image clé précédente sur le calque actif (Alt+,)</translation>
    </message>
    <message>
        <source>Next Keyframe</source>
        <translation>Image clé suivante</translation>
    </message>
    <message>
        <source>Next Keyframe on Active Layer (Alt+.)</source>
        <translation>Image clé suivante sur le calque actif (Alt+.)</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Première image</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Dernière image</translation>
    </message>
    <message>
        <source>Snap to Left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Snap to Right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Snap Up</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>Snap Down</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>Move Left 1 Pixel</source>
        <translation>Déplacer de 1 pixel à gauche</translation>
    </message>
    <message>
        <source>Move Right 1 Pixel</source>
        <translation>Déplacer de 1 pixel à droite</translation>
    </message>
    <message>
        <source>Move Up 1 Pixel</source>
        <translation>Déplacer de 1 pixel vers le haut</translation>
    </message>
    <message>
        <source>Move Down 1 Pixel</source>
        <translation>Déplacer de 1 pixel vers le bas</translation>
    </message>
    <message>
        <source>Move Left</source>
        <translation>Déplacer à gauche</translation>
    </message>
    <message>
        <source>Move Right</source>
        <translation>Déplacer à droite</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Déplacer vers le haut</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Déplacer vers le bas</translation>
    </message>
    <message>
        <source>Small Move Left</source>
        <translation>Petit déplacement à gauche</translation>
    </message>
    <message>
        <source>Small Move Right</source>
        <translation>Petit déplacement à droite</translation>
    </message>
    <message>
        <source>Small Move Up</source>
        <translation>Petit déplacement vers le haut</translation>
    </message>
    <message>
        <source>Small Move Down</source>
        <translation>Petit déplacement vers le bas</translation>
    </message>
    <message>
        <source>Big Move Left</source>
        <translation>Grand déplacement à gauche</translation>
    </message>
    <message>
        <source>Big Move Right</source>
        <translation>Grand déplacement à droite</translation>
    </message>
    <message>
        <source>Big Move Up</source>
        <translation>Grand déplacement vers le haut</translation>
    </message>
    <message>
        <source>Big Move Down</source>
        <translation>Grand déplacement vers le bas</translation>
    </message>
    <message>
        <source>Toggle Marker</source>
        <translation>Ajouter/retirer un repère</translation>
    </message>
    <message>
        <source>Toggle Frame Marker</source>
        <translation>Ajouter/retirer un repère d&apos;image</translation>
    </message>
    <message>
        <source>Next Marker Color</source>
        <translation>Couleur de repère suivante</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Green Marker</source>
        <translation>Repère vert</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Blue Marker</source>
        <translation>Repère bleu</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Yellow Marker</source>
        <translation>Repère jaune</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>Cyan Marker</source>
        <translation>Repère cyan</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Magenta Marker</source>
        <translation>Repère magenta</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Gray Marker</source>
        <translation>Repère gris</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Black Marker</source>
        <translation>Repère noir</translation>
    </message>
    <message>
        <source>Next Marker</source>
        <translation>Repère suivant</translation>
    </message>
    <message>
        <source>Next Marker (K)</source>
        <translation>Repère suivant (K)</translation>
    </message>
    <message>
        <source>Previous Marker</source>
        <translation>Repère précédent</translation>
    </message>
    <message>
        <source>Previous Marker (J)</source>
        <translation>Repère précédent (J)</translation>
    </message>
    <message>
        <source>Clear All Markers</source>
        <translation>Effacer tous les repères</translation>
    </message>
    <message>
        <source>Clear All Markers (Alt+M)</source>
        <translation>Effacer tous les repères (Alt+M)</translation>
    </message>
    <message>
        <source>   ?   </source>
        <translation>   ?   </translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>About Vellumkin</source>
        <translation>À propos de Vellumkin</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Rechercher des mises à jour…</translation>
    </message>
    <message>
        <source>Toggle Sound</source>
        <translation>Activer/couper le son</translation>
    </message>
    <message>
        <source>Toggle Sound (M)</source>
        <translation>Activer/couper le son (M)</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom In (=)</source>
        <translation>Zoom avant (=)</translation>
    </message>
    <message>
        <source>Decrease Brush Size</source>
        <translation>Réduire la taille du pinceau</translation>
    </message>
    <message>
        <source>Decrease Brush Size ([)</source>
        <translation>Réduire la taille du pinceau ([)</translation>
    </message>
    <message>
        <source>Increase Brush Size</source>
        <translation>Augmenter la taille du pinceau</translation>
    </message>
    <message>
        <source>Increase Brush Size (])</source>
        <translation>Augmenter la taille du pinceau (])</translation>
    </message>
    <message>
        <source>Rotate View Left</source>
        <translation>Pivoter la vue vers la gauche</translation>
    </message>
    <message>
        <source>Rotate View Left (Shift+[)</source>
        <translation>Pivoter la vue vers la gauche (Maj+[)</translation>
    </message>
    <message>
        <source>Rotate View Right</source>
        <translation>Pivoter la vue vers la droite</translation>
    </message>
    <message>
        <source>Rotate View Right (Shift+])</source>
        <translation>Pivoter la vue vers la droite (Maj+])</translation>
    </message>
    <message>
        <source>Reset View Rotation</source>
        <translation>Réinitialiser la rotation de la vue</translation>
    </message>
    <message>
        <source>Reset View Rotation (Shift+R)</source>
        <translation>Réinitialiser la rotation de la vue (Maj+R)</translation>
    </message>
    <message>
        <source>Reset Viewer Position</source>
        <translation>Réinitialiser la position de la vue</translation>
    </message>
    <message>
        <source>Reset Viewer Position (R)</source>
        <translation>Réinitialiser la position de la vue (R)</translation>
    </message>
    <message>
        <source>Preview Frame</source>
        <translation>Aperçu de l&apos;image</translation>
    </message>
    <message>
        <source>Preview Frame (X)</source>
        <translation>Aperçu de l&apos;image (X)</translation>
    </message>
    <message>
        <source>Make Background From Frame</source>
        <translation>Créer un arrière-plan à partir de l&apos;image</translation>
    </message>
    <message>
        <source>Export Current Frame</source>
        <translation>Exporter l&apos;image actuelle</translation>
    </message>
    <message>
        <source>Export Stop Motion Image Sequence…</source>
        <translation>Exporter la séquence d&apos;images stop motion…</translation>
    </message>
    <message>
        <source>Export the highest-quality stop-motion captures as a numbered image sequence (held frames are duplicated). Webcam uses Images/; Canon uses FullRes/ JPG and RAW.</source>
        <translation>Exporter les captures stop motion de meilleure qualité en séquence d&apos;images numérotées (les images tenues sont dupliquées). La webcam utilise Images/ ; Canon utilise FullRes/ en JPG et RAW.</translation>
    </message>
    <message>
        <source>Switch to Layer 1</source>
        <translation>Passer au calque 1</translation>
    </message>
    <message>
        <source>Switch to Layer 2</source>
        <translation>Passer au calque 2</translation>
    </message>
    <message>
        <source>Switch to Layer 3</source>
        <translation>Passer au calque 3</translation>
    </message>
    <message>
        <source>Dim Other Layers</source>
        <translation>Atténuer les autres calques</translation>
    </message>
    <message>
        <source>Dim Other Layers (F4)</source>
        <translation>Atténuer les autres calques (F4)</translation>
    </message>
    <message>
        <source>Dim Fills</source>
        <translation>Atténuer les remplissages</translation>
    </message>
    <message>
        <source>Copy Layer Contents</source>
        <translation>Copier le contenu du calque</translation>
    </message>
    <message>
        <source>Move Selection to Layer 1</source>
        <translation>Déplacer la sélection vers le calque 1</translation>
    </message>
    <message>
        <source>Move Selection to Layer 2</source>
        <translation>Déplacer la sélection vers le calque 2</translation>
    </message>
    <message>
        <source>Move Selection to Layer 3</source>
        <translation>Déplacer la sélection vers le calque 3</translation>
    </message>
    <message>
        <source>Split Segment</source>
        <translation>Scinder le segment</translation>
    </message>
    <message>
        <source>Split Segment Type</source>
        <translation>Type de scission du segment</translation>
    </message>
    <message>
        <source>Make Rubber Limb…</source>
        <translation>Créer un membre élastique…</translation>
    </message>
    <message>
        <source>Split the selected segment into a rubber hose chain</source>
        <translation>Scinder le segment sélectionné en une chaîne élastique (rubber hose)</translation>
    </message>
    <message>
        <source>Replace with Clip</source>
        <translation>Remplacer par un clip</translation>
    </message>
    <message>
        <source>Replace selected segment with a new clip</source>
        <translation>Remplacer le segment sélectionné par un nouveau clip</translation>
    </message>
    <message>
        <source>Remove Image</source>
        <translation>Retirer l&apos;image</translation>
    </message>
    <message>
        <source>Import Images</source>
        <translation>Importer des images</translation>
    </message>
    <message>
        <source>Import Image Sequence…</source>
        <translation>Importer une séquence d&apos;images…</translation>
    </message>
    <message>
        <source>Import an image sequence as timeline frames</source>
        <translation>Importer une séquence d&apos;images comme images de la timeline</translation>
    </message>
    <message>
        <source>Clear Images from Segment</source>
        <translation>Retirer les images du segment</translation>
    </message>
    <message>
        <source>Toggle Image Background</source>
        <translation>Activer/désactiver l&apos;image d&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Scale Image to Background</source>
        <translation>Adapter l&apos;image à l&apos;arrière-plan</translation>
    </message>
    <message>
        <source>Rotate Image Counter-Clockwise</source>
        <translation>Pivoter l&apos;image dans le sens antihoraire</translation>
    </message>
    <message>
        <source>Rotate Image Clockwise</source>
        <translation>Pivoter l&apos;image dans le sens horaire</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Ajouter des images</translation>
    </message>
    <message>
        <source>Next Image</source>
        <translation>Image suivante du segment</translation>
    </message>
    <message>
        <source>Next Image (2)</source>
        <translation>Image suivante du segment (2)</translation>
    </message>
    <message>
        <source>Previous Image</source>
        <translation>Image précédente du segment</translation>
    </message>
    <message>
        <source>Previous Image (1)</source>
        <translation>Image précédente du segment (1)</translation>
    </message>
    <message>
        <source>Previous Onion Skin</source>
        <translation>Pelure d&apos;oignon précédente</translation>
    </message>
    <message>
        <source>Previous onion skin (hold for count)</source>
        <translation>Pelure d&apos;oignon précédente (maintenir pour le nombre)</translation>
    </message>
    <message>
        <source>Next Onion Skin</source>
        <translation>Pelure d&apos;oignon suivante</translation>
    </message>
    <message>
        <source>Next onion skin (hold for count)</source>
        <translation>Pelure d&apos;oignon suivante (maintenir pour le nombre)</translation>
    </message>
    <message>
        <source>Rule of Thirds</source>
        <translation>Règle des tiers</translation>
    </message>
    <message>
        <source>Show the Rule of Thirds</source>
        <translation>Afficher la règle des tiers</translation>
    </message>
    <message>
        <source>Darken Overflow</source>
        <translation>Assombrir le débordement</translation>
    </message>
    <message>
        <source>Round Cap</source>
        <translation>Extrémité ronde</translation>
    </message>
    <message>
        <source>Square Cap</source>
        <translation>Extrémité carrée</translation>
    </message>
    <message>
        <source>Flat Cap</source>
        <translation>Extrémité plate</translation>
    </message>
    <message>
        <source>Rebuild Stop Motion from Images Folder…</source>
        <translation>Reconstruire le stop motion depuis le dossier d&apos;images…</translation>
    </message>
    <message>
        <source>Build a Stop Motion timeline from stills in a folder. Choose Images, LiveView, or the *_StopMotion folder; sibling folders are left in place.</source>
        <translation>Construire une timeline stop motion à partir des photos d&apos;un dossier. Choisissez Images, LiveView ou le dossier *_StopMotion ; les dossiers voisins restent en place.</translation>
    </message>
    <message>
        <source>Import Video…</source>
        <translation>Importer une vidéo…</translation>
    </message>
    <message>
        <source>Extract a video to timeline frames at the current FPS and import audio</source>
        <translation>Extraire une vidéo en images de la timeline à la cadence actuelle et importer l&apos;audio</translation>
    </message>
    <message>
        <source>Load Reference…</source>
        <translation>Charger une référence…</translation>
    </message>
    <message>
        <source>Open an image, image sequence, or video (extracted at scene FPS) in a reference window</source>
        <translation>Ouvrir une image, une séquence d&apos;images ou une vidéo (extraite à la cadence de la scène) dans une fenêtre de référence</translation>
    </message>
    <message>
        <source>Apply Lip Sync…</source>
        <translation>Appliquer la synchro labiale…</translation>
    </message>
    <message>
        <source>Analyze a scene sound with Rhubarb and map mouth shapes onto the selected segment</source>
        <translation>Analyser un son de la scène avec Rhubarb et appliquer les formes de bouche au segment sélectionné</translation>
    </message>
    <message>
        <source>Motion Capture</source>
        <translation>Capture de mouvement</translation>
    </message>
    <message>
        <source>Map the webcam onto the selected figure</source>
        <translation>Appliquer la webcam à la figure sélectionnée</translation>
    </message>
    <message>
        <source>Capture Action</source>
        <translation>Capturer une action</translation>
    </message>
    <message>
        <source>Record a pose from the camera into the action library.</source>
        <translation>Enregistrer une pose depuis la caméra dans la bibliothèque d&apos;actions.</translation>
    </message>
    <message>
        <source>Save Action from Frames</source>
        <translation>Enregistrer une action depuis les images</translation>
    </message>
    <message>
        <source>Save the selected frames of the mapped figure as a library action.</source>
        <translation>Enregistrer les images sélectionnées de la figure associée comme action de bibliothèque.</translation>
    </message>
    <message>
        <source>High Quality Preview</source>
        <translation>Aperçu haute qualité</translation>
    </message>
    <message>
        <source>Full-quality interactive canvas (smoother edges, sharper on high-density displays, accurate transparency). Turn off for better performance on weaker machines. Export always stays full quality.</source>
        <translation>Canevas interactif en pleine qualité (bords plus lisses, plus net sur les écrans haute densité, transparence exacte). Désactivez-le pour de meilleures performances sur les machines modestes. L&apos;export reste toujours en pleine qualité.</translation>
    </message>
    <message>
        <source>Onion Skin</source>
        <translation>Pelure d&apos;oignon</translation>
    </message>
    <message>
        <source>Toggle onion skin</source>
        <translation>Activer/désactiver la pelure d&apos;oignon</translation>
    </message>
    <message>
        <source>Import Library File</source>
        <translation>Importer un fichier de bibliothèque</translation>
    </message>
    <message>
        <source>Settings...</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>Open application settings</source>
        <translation>Ouvrir les préférences de l&apos;application</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Move Tool</source>
        <translation>Outil Déplacer</translation>
    </message>
    <message>
        <source>IK</source>
        <translation>IK</translation>
    </message>
    <message>
        <source>IK Tool</source>
        <translation>Outil IK</translation>
    </message>
    <message>
        <source>Handles</source>
        <translation>Poignées</translation>
    </message>
    <message>
        <source>Clip Handles</source>
        <translation>Poignées de clip</translation>
    </message>
    <message>
        <source>Bone</source>
        <translation>Os</translation>
    </message>
    <message>
        <source>Edit the bones of an image or clip</source>
        <translation>Modifier les os d&apos;une image ou d&apos;un clip</translation>
    </message>
    <message>
        <source>Tween</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Tween Tool</source>
        <translation>Outil Interpolation</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Edit Tool</source>
        <translation>Outil Édition</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <source>Line Tool</source>
        <translation>Outil Ligne</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Cercle</translation>
    </message>
    <message>
        <source>Circle Tool</source>
        <translation>Outil Cercle</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Forme</translation>
    </message>
    <message>
        <source>Shape tool (hold for variants)</source>
        <translation>Outil Forme (maintenir pour les variantes)</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Dessin</translation>
    </message>
    <message>
        <source>Draw Tool</source>
        <translation>Outil Dessin</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Plume</translation>
    </message>
    <message>
        <source>Pen Tool. Alt-click places a straight segment.</source>
        <translation>Outil Plume. Alt-clic place un segment droit.</translation>
    </message>
    <message>
        <source>Pencil</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Pencil Tool</source>
        <translation>Outil Crayon</translation>
    </message>
    <message>
        <source>Blob</source>
        <translation>Goutte</translation>
    </message>
    <message>
        <source>Blob Brush</source>
        <translation>Pinceau goutte</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Sculpt</source>
        <translation>Sculpter</translation>
    </message>
    <message>
        <source>Sculpt Tool</source>
        <translation>Outil Sculpter</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Width Tool</source>
        <translation>Outil Épaisseur</translation>
    </message>
    <message>
        <source>Bucket</source>
        <translation>Pot</translation>
    </message>
    <message>
        <source>Fill Bucket</source>
        <translation>Pot de peinture</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Remplissage</translation>
    </message>
    <message>
        <source>Polyfill</source>
        <translation>Remplissage polygonal</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text Tool</source>
        <translation>Outil Texte</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Pan View. Hold to pan temporarily</source>
        <translation>Déplacer la vue. Maintenir pour déplacer temporairement</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Losange</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Étoile</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Cœur</translation>
    </message>
    <message>
        <source>Camera Preview</source>
        <translation>Aperçu caméra</translation>
    </message>
    <message>
        <source>Show Camera Preview (F9)</source>
        <translation>Afficher l&apos;aperçu caméra (F9)</translation>
    </message>
    <message>
        <source>FX Preview</source>
        <translation>Aperçu FX</translation>
    </message>
    <message>
        <source>Show FX Preview (includes wobble/boil)</source>
        <translation>Afficher l&apos;aperçu FX (avec tremblement/frémissement)</translation>
    </message>
    <message>
        <source>Create Frames from Tween</source>
        <translation>Créer des images à partir de l&apos;interpolation</translation>
    </message>
    <message>
        <source>Add Tweened Frame</source>
        <translation>Ajouter une image interpolée</translation>
    </message>
    <message>
        <source>Add tweened frame (Alt+T)</source>
        <translation>Ajouter une image interpolée (Alt+T)</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame</source>
        <translation>Ajouter une image interpolée personnalisée</translation>
    </message>
    <message>
        <source>Add Custom Tweened Frame after Current Frame</source>
        <translation>Ajouter une image interpolée personnalisée après l&apos;image actuelle</translation>
    </message>
    <message>
        <source>Insert Tweened Frames</source>
        <translation>Insérer des images interpolées</translation>
    </message>
    <message>
        <source>Insert Multiple Tweened Frames after Current Frame</source>
        <translation>Insérer plusieurs images interpolées après l&apos;image actuelle</translation>
    </message>
    <message>
        <source>Generate Physics Frames</source>
        <translation>Générer les images de physique</translation>
    </message>
    <message>
        <source>Generate simulated frames after Current Frame</source>
        <translation>Générer des images simulées après l&apos;image actuelle</translation>
    </message>
    <message>
        <source>Start/Stop Live Physics</source>
        <translation>Démarrer/arrêter la physique en direct</translation>
    </message>
    <message>
        <source>Toggle live physics simulation</source>
        <translation>Activer/désactiver la simulation physique en direct</translation>
    </message>
    <message>
        <source>Live Dynamics Preview</source>
        <translation>Aperçu de la dynamique en direct</translation>
    </message>
    <message>
        <source>Toggle live dynamics preview</source>
        <translation>Activer/désactiver l&apos;aperçu de la dynamique en direct</translation>
    </message>
    <message>
        <source>Bake Live Physics</source>
        <translation>Figer la physique en direct</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Figer la physique en direct ou l&apos;insertion d&apos;aperçu</translation>
    </message>
    <message>
        <source>Toggle Physics Start Marker</source>
        <translation>Ajouter/retirer le repère de début de physique</translation>
    </message>
    <message>
        <source>Toggle physics start marker</source>
        <translation>Ajouter/retirer le repère de début de physique</translation>
    </message>
    <message>
        <source>Toggle Physics End Marker</source>
        <translation>Ajouter/retirer le repère de fin de physique</translation>
    </message>
    <message>
        <source>Toggle physics end marker</source>
        <translation>Ajouter/retirer le repère de fin de physique</translation>
    </message>
    <message>
        <source>Hold Camera Tween</source>
        <translation>Interpolation caméra maintenue</translation>
    </message>
    <message>
        <source>Linear Camera Tween</source>
        <translation>Interpolation caméra linéaire</translation>
    </message>
    <message>
        <source>Ease In Camera</source>
        <translation>Accélération de la caméra</translation>
    </message>
    <message>
        <source>Ease Out Camera</source>
        <translation>Décélération de la caméra</translation>
    </message>
    <message>
        <source>Ease Camera In and Out</source>
        <translation>Accélération et décélération de la caméra</translation>
    </message>
    <message>
        <source>Set Camera</source>
        <translation>Définir la caméra</translation>
    </message>
    <message>
        <source>Set Camera for Frame</source>
        <translation>Définir la caméra pour l&apos;image</translation>
    </message>
    <message>
        <source>Clear Camera</source>
        <translation>Effacer la caméra</translation>
    </message>
    <message>
        <source>Clear Camera for Frame</source>
        <translation>Effacer la caméra pour l&apos;image</translation>
    </message>
    <message>
        <source>Scene Resolution</source>
        <translation>Résolution de la scène</translation>
    </message>
    <message>
        <source>Change Scene Resolution</source>
        <translation>Changer la résolution de la scène</translation>
    </message>
    <message>
        <source>Change Curve Type</source>
        <translation>Changer le type de courbe</translation>
    </message>
    <message>
        <source>Change Segment Type</source>
        <translation>Changer le type de segment</translation>
    </message>
    <message>
        <source>Copy to All Frames</source>
        <translation>Copier sur toutes les images</translation>
    </message>
    <message>
        <source>Copy Position To Frame Range</source>
        <translation>Copier la position sur une plage d&apos;images</translation>
    </message>
    <message>
        <source>Replace Figure in Frame Range</source>
        <translation>Remplacer la figure sur une plage d&apos;images</translation>
    </message>
    <message>
        <source>Convert Selection to Image</source>
        <translation>Convertir la sélection en image</translation>
    </message>
    <message>
        <source>Copy To Frame Range</source>
        <translation>Copier sur une plage d&apos;images</translation>
    </message>
    <message>
        <source>Delete From Frame Range</source>
        <translation>Supprimer d&apos;une plage d&apos;images</translation>
    </message>
    <message>
        <source>Create Clip from Selected Frames</source>
        <translation>Créer un clip à partir des images sélectionnées</translation>
    </message>
    <message>
        <source>Save All Frames as a Clip</source>
        <translation>Enregistrer toutes les images comme clip</translation>
    </message>
    <message>
        <source>Tween Position From Frame</source>
        <translation>Interpoler la position depuis l&apos;image</translation>
    </message>
    <message>
        <source>Tween From Frame</source>
        <translation>Interpoler depuis l&apos;image</translation>
    </message>
    <message>
        <source>Create Cycle</source>
        <translation>Créer un cycle</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Ajouter des images vides</translation>
    </message>
    <message>
        <source>Move Frames Left</source>
        <translation>Déplacer les images vers la gauche</translation>
    </message>
    <message>
        <source>Move frames left (Ctrl+Left)</source>
        <translation>Déplacer les images vers la gauche (Ctrl+Gauche)</translation>
    </message>
    <message>
        <source>Move Frames Right</source>
        <translation>Déplacer les images vers la droite</translation>
    </message>
    <message>
        <source>Move frames right (Ctrl+Right)</source>
        <translation>Déplacer les images vers la droite (Ctrl+Droite)</translation>
    </message>
    <message>
        <source>Ripple Retime Left</source>
        <translation>Retiming avec décalage à gauche</translation>
    </message>
    <message>
        <source>Ripple retime left (Ctrl+Alt+Left)</source>
        <translation>Retiming avec décalage à gauche (Ctrl+Alt+Gauche)</translation>
    </message>
    <message>
        <source>Ripple Retime Right</source>
        <translation>Retiming avec décalage à droite</translation>
    </message>
    <message>
        <source>Ripple retime right (Ctrl+Alt+Right)</source>
        <translation>Retiming avec décalage à droite (Ctrl+Alt+Droite)</translation>
    </message>
    <message>
        <source>Apply Rig to Selected Frames</source>
        <translation>Appliquer le rig aux images sélectionnées</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to the selected frames</source>
        <translation>Copier les os de cette image pour l&apos;image ou le clip sélectionné vers les images sélectionnées</translation>
    </message>
    <message>
        <source>Apply Rig to All Frames</source>
        <translation>Appliquer le rig à toutes les images</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every frame on the layer</source>
        <translation>Copier les os de cette image pour l&apos;image ou le clip sélectionné vers toutes les images du calque</translation>
    </message>
    <message>
        <source>Apply Rig to Following Frames</source>
        <translation>Appliquer le rig aux images suivantes</translation>
    </message>
    <message>
        <source>Copy this frame&apos;s bones for the selected image or clip to every later frame on the layer</source>
        <translation>Copier les os de cette image pour l&apos;image ou le clip sélectionné vers toutes les images suivantes du calque</translation>
    </message>
    <message>
        <source>Live physics debug overlay (viewer)</source>
        <translation>Superposition de débogage de la physique en direct (vue)</translation>
    </message>
    <message>
        <source>Live physics debug overlay</source>
        <translation>Superposition de débogage de la physique en direct</translation>
    </message>
    <message>
        <source>Vellumkin main window</source>
        <translation>Fenêtre principale de Vellumkin</translation>
    </message>
    <message>
        <source>Main application window for animation editing.</source>
        <translation>Fenêtre principale de l&apos;application pour l&apos;édition d&apos;animation.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Barre d&apos;outils supérieure</translation>
    </message>
    <message>
        <source>Tools toolbar</source>
        <translation>Barre des outils</translation>
    </message>
    <message>
        <source>Playback controls</source>
        <translation>Commandes de lecture</translation>
    </message>
    <message>
        <source>Timeline panel</source>
        <translation>Panneau Timeline</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Panneau Propriétés</translation>
    </message>
    <message>
        <source>Library panel</source>
        <translation>Panneau Bibliothèque</translation>
    </message>
    <message>
        <source>The classic timeline does not support multiple layers.
Remove all layers except one before switching.</source>
        <translation>La timeline classique ne prend pas en charge plusieurs calques.
Supprimez tous les calques sauf un avant de changer.</translation>
    </message>
    <message>
        <source>This scene has clip changes placed between keyframes (shown as diamonds on the advanced timeline).

The classic timeline can&apos;t display those. Remove them, or turn them into full keyframes, before switching.</source>
        <translation>Cette scène contient des changements de clip placés entre des images clés (affichés en losanges dans la timeline avancée).

La timeline classique ne peut pas les afficher. Supprimez-les, ou transformez-les en images clés complètes, avant de changer.</translation>
    </message>
    <message>
        <source>One or more camera, sound, background, FX, or wind properties are set on frames that don&apos;t align with a keyframe.

Move or remove those properties before switching to the classic timeline.</source>
        <translation>Des propriétés de caméra, de son, d&apos;arrière-plan, de FX ou de vent sont définies sur des images qui ne coïncident pas avec une image clé.

Déplacez ou supprimez ces propriétés avant de passer à la timeline classique.</translation>
    </message>
    <message>
        <source>Cannot switch to Classic Timeline</source>
        <translation>Impossible de passer à la timeline classique</translation>
    </message>
    <message>
        <source>Stop Motion Needs a Saved Project</source>
        <translation>Le stop motion nécessite un projet enregistré</translation>
    </message>
    <message>
        <source>Stop Motion stores capture photos next to your project file (in a &lt;project&gt;_StopMotion folder).</source>
        <translation>Le stop motion enregistre les photos capturées à côté du fichier de votre projet (dans un dossier &lt;projet&gt;_StopMotion).</translation>
    </message>
    <message>
        <source>Because this scene was not saved, you will stay in Animation.</source>
        <translation>Cette scène n&apos;ayant pas été enregistrée, vous restez dans Animation.</translation>
    </message>
    <message>
        <source>Save the project, then switch to Stop Motion again.</source>
        <translation>Enregistrez le projet, puis repassez en Stop motion.</translation>
    </message>
    <message>
        <source>Undo (Ctrl + Z)</source>
        <translation>Annuler (Ctrl + Z)</translation>
    </message>
    <message>
        <source>Redo (Ctrl + Shift + Z)</source>
        <translation>Rétablir (Ctrl + Maj + Z)</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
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
        <translation>Barre de menus de l&apos;application</translation>
    </message>
    <message>
        <source>Layer 1; hold for visibility</source>
        <translation>Calque 1 ; maintenir pour la visibilité</translation>
    </message>
    <message>
        <source>Layer 2; hold for visibility</source>
        <translation>Calque 2 ; maintenir pour la visibilité</translation>
    </message>
    <message>
        <source>Layer 3; hold for visibility</source>
        <translation>Calque 3 ; maintenir pour la visibilité</translation>
    </message>
</context>
<context>
    <name>MediaExport</name>
    <message>
        <source>The source audio file does not exist.</source>
        <translation>Le fichier audio source n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Unable to open the source audio file.</source>
        <translation>Impossible d&apos;ouvrir le fichier audio source.</translation>
    </message>
    <message>
        <source>Unable to read the source audio format.</source>
        <translation>Impossible de lire le format du fichier audio source.</translation>
    </message>
    <message>
        <source>Unable to configure the WAV file format.</source>
        <translation>Impossible de configurer le format du fichier WAV.</translation>
    </message>
    <message>
        <source>Unable to create the WAV file.</source>
        <translation>Impossible de créer le fichier WAV.</translation>
    </message>
    <message>
        <source>Unable to decode the source audio file.</source>
        <translation>Impossible de décoder le fichier audio source.</translation>
    </message>
    <message>
        <source>Unable to write PCM data to the WAV file.</source>
        <translation>Impossible d&apos;écrire les données PCM dans le fichier WAV.</translation>
    </message>
    <message>
        <source>The WAV file was not created.</source>
        <translation>Le fichier WAV n&apos;a pas été créé.</translation>
    </message>
    <message>
        <source>No microphone is available to Vellumkin. Connect one and check that it is enabled and not muted in the system&apos;s sound settings.</source>
        <translation>Aucun microphone n&apos;est disponible pour Vellumkin. Branchez-en un et vérifiez qu&apos;il est activé et non coupé dans les paramètres audio du système.</translation>
    </message>
    <message>
        <source>Unable to convert a frame for GIF export.</source>
        <translation>Impossible de convertir une image pour l&apos;export GIF.</translation>
    </message>
    <message>
        <source>The GIF exporter failed to finalize the file.</source>
        <translation>L&apos;exportateur GIF n&apos;a pas pu finaliser le fichier.</translation>
    </message>
    <message>
        <source>Unable to create the GIF exporter.</source>
        <translation>Impossible de créer l&apos;exportateur GIF.</translation>
    </message>
    <message>
        <source>There are no frames to export.</source>
        <translation>Aucune image à exporter.</translation>
    </message>
    <message>
        <source>The GIF file does not exist.</source>
        <translation>Le fichier GIF n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Unable to open the GIF file.</source>
        <translation>Impossible d&apos;ouvrir le fichier GIF.</translation>
    </message>
    <message>
        <source>Unable to encode GIF frame %1 as PNG.</source>
        <translation>Impossible d&apos;encoder l&apos;image %1 du GIF en PNG.</translation>
    </message>
    <message>
        <source>Unable to write PNG frame %1.</source>
        <translation>Impossible d&apos;écrire l&apos;image PNG %1.</translation>
    </message>
    <message>
        <source>The GIF does not contain any frames.</source>
        <translation>Le GIF ne contient aucune image.</translation>
    </message>
    <message>
        <source>Unable to decode GIF frame %1.</source>
        <translation>Impossible de décoder l&apos;image %1 du GIF.</translation>
    </message>
    <message>
        <source>Unable to load frame image: %1</source>
        <translation>Impossible de charger l&apos;image : %1</translation>
    </message>
    <message>
        <source>The GIF exporter is not started.</source>
        <translation>L&apos;exportateur GIF n&apos;est pas démarré.</translation>
    </message>
    <message>
        <source>Invalid video size.</source>
        <translation>Taille de vidéo non valide.</translation>
    </message>
    <message>
        <source>Unable to start video export.</source>
        <translation>Impossible de démarrer l&apos;export vidéo.</translation>
    </message>
    <message>
        <source>The video exporter is not started.</source>
        <translation>L&apos;exportateur vidéo n&apos;est pas démarré.</translation>
    </message>
    <message>
        <source>Unable to encode an empty video frame.</source>
        <translation>Impossible d&apos;encoder une image vidéo vide.</translation>
    </message>
    <message>
        <source>Unable to append video frame.</source>
        <translation>Impossible d&apos;ajouter l&apos;image vidéo.</translation>
    </message>
    <message>
        <source>Unknown export failure.</source>
        <translation>Échec inconnu de l&apos;export.</translation>
    </message>
    <message>
        <source>Unable to move exported video into place.</source>
        <translation>Impossible de mettre en place la vidéo exportée.</translation>
    </message>
    <message>
        <source>Unable to combine the video and soundtrack.</source>
        <translation>Impossible de combiner la vidéo et la bande son.</translation>
    </message>
    <message>
        <source>The source audio file&apos;s sample rate is outside 1,000 to 384,000 Hz.</source>
        <translation>La fréquence d&apos;échantillonnage du fichier audio source est hors de 1 000 à 384 000 Hz.</translation>
    </message>
    <message>
        <source>The source audio file holds no sound.</source>
        <translation>Le fichier audio source ne contient aucun son.</translation>
    </message>
    <message>
        <source>Unable to move the exported GIF into place.</source>
        <translation>Impossible de mettre le GIF exporté à sa place.</translation>
    </message>
    <message>
        <source>Unable to read the soundtrack.</source>
        <translation>Impossible de lire la bande son.</translation>
    </message>
    <message>
        <source>The GIF is too large to read: %1 frames of %2 x %3.</source>
        <translation>Le GIF est trop grand pour être lu : %1 images de %2 x %3.</translation>
    </message>
</context>
<context>
    <name>MorphStopBar</name>
    <message>
        <source>Delete shape</source>
        <translation>Supprimer la forme</translation>
    </message>
    <message>
        <source>Drag to move this shape</source>
        <translation>Glisser pour déplacer cette forme</translation>
    </message>
    <message>
        <source>The drawing itself</source>
        <translation>Le dessin lui-même</translation>
    </message>
    <message>
        <source>Drag to blend — hold Alt for no snapping</source>
        <translation>Glisser pour mélanger — maintenir Alt pour désactiver le magnétisme</translation>
    </message>
    <message>
        <source>Drag to blend</source>
        <translation>Glisser pour mélanger</translation>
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
        <translation>Ajouter un morph</translation>
    </message>
    <message>
        <source>Create a new morph on this drawing</source>
        <translation>Créer un nouveau morph sur ce dessin</translation>
    </message>
    <message>
        <source>Panel options</source>
        <translation>Options du panneau</translation>
    </message>
    <message>
        <source>Float Panel</source>
        <translation>Détacher le panneau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message>
        <source>Zero the other morphs so you&apos;re shaping this one on its own</source>
        <translation>Mettre les autres morphs à zéro pour façonner celui-ci seul</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Return every slider to zero</source>
        <translation>Remettre tous les curseurs à zéro</translation>
    </message>
    <message>
        <source>Float this panel</source>
        <translation>Détacher ce panneau</translation>
    </message>
    <message>
        <source>Dock this panel</source>
        <translation>Ancrer ce panneau</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>The drawing showing right now doesn&apos;t define &quot;%1&quot;, so this value is remembered but has no effect until a drawing that does comes up.</source>
        <translation>Le dessin affiché actuellement ne définit pas « %1 » : cette valeur est mémorisée mais sans effet jusqu&apos;à l&apos;apparition d&apos;un dessin qui le définit.</translation>
    </message>
    <message>
        <source>Double-click to rename. This updates every drawing in the clip and the values already animated on it.</source>
        <translation>Double-cliquez pour renommer. Cela met à jour chaque dessin du clip et les valeurs déjà animées dessus.</translation>
    </message>
    <message>
        <source>Drive a morph on the selected clip</source>
        <translation>Piloter un morph sur le clip sélectionné</translation>
    </message>
    <message>
        <source>Drive Selected Clip</source>
        <translation>Piloter le clip sélectionné</translation>
    </message>
    <message>
        <source>Copy to Another Drawing…</source>
        <translation>Copier vers un autre dessin…</translation>
    </message>
    <message>
        <source>Delete this morph from the drawing</source>
        <translation>Supprimer ce morph du dessin</translation>
    </message>
    <message>
        <source>Delete Morph</source>
        <translation>Supprimer le morph</translation>
    </message>
    <message>
        <source>This clip</source>
        <translation>Ce clip</translation>
    </message>
    <message>
        <source>Selected clip</source>
        <translation>Clip sélectionné</translation>
    </message>
    <message>
        <source>Editing the drawing</source>
        <translation>Modification du dessin</translation>
    </message>
    <message>
        <source>Showing a blend</source>
        <translation>Affichage d&apos;un mélange</translation>
    </message>
    <message>
        <source>Editing %1</source>
        <translation>Modification de %1</translation>
    </message>
    <message numerus="yes">
        <source>Editing %1 · %n other showing</source>
        <translation>
            <numerusform>Modification de %1 · %n autre affiché</numerusform>
            <numerusform>Modification de %1 · %n autres affichés</numerusform>
        </translation>
    </message>
    <message>
        <source>No morphs on this drawing yet.</source>
        <translation>Aucun morph sur ce dessin pour l&apos;instant.</translation>
    </message>
    <message>
        <source>Select a clip to see its morphs.</source>
        <translation>Sélectionnez un clip pour voir ses morphs.</translation>
    </message>
    <message>
        <source>This clip has no morphs yet.

Edit the clip to add them.</source>
        <translation>Ce clip n&apos;a pas encore de morph.

Éditez le clip pour en ajouter.</translation>
    </message>
    <message>
        <source>Eyes Closed</source>
        <translation>Yeux fermés</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>0 to 1 (one direction)</source>
        <translation>0 à 1 (une direction)</translation>
    </message>
    <message>
        <source>-1 to 1 (two directions)</source>
        <translation>-1 à 1 (deux directions)</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Plage</translation>
    </message>
    <message>
        <source>This drawing already has a morph called &quot;%1&quot;.</source>
        <translation>Ce dessin a déjà un morph nommé « %1 ».</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from this drawing? Its shapes are lost. Other drawings in the clip keep their own copy.</source>
        <translation>Supprimer « %1 » de ce dessin ? Ses formes seront perdues. Les autres dessins du clip gardent leur propre copie.</translation>
    </message>
    <message>
        <source>Rename Morph</source>
        <translation>Renommer le morph</translation>
    </message>
    <message>
        <source>Couldn&apos;t rename to &quot;%1&quot; — a morph by that name already exists on one of this clip&apos;s drawings.</source>
        <translation>Impossible de renommer en « %1 » — un morph de ce nom existe déjà sur l&apos;un des dessins de ce clip.</translation>
    </message>
    <message>
        <source>Don&apos;t drive</source>
        <translation>Ne pas piloter</translation>
    </message>
    <message>
        <source>Drawing %1</source>
        <translation>Dessin %1</translation>
    </message>
    <message>
        <source>Copy Morph</source>
        <translation>Copier le morph</translation>
    </message>
    <message>
        <source>Copy &quot;%1&quot; to which drawing? Its shapes are re-derived against that drawing&apos;s artwork, matching strokes that exist in both.</source>
        <translation>Copier « %1 » vers quel dessin ? Ses formes sont recalculées d&apos;après le tracé de ce dessin, en faisant correspondre les traits présents dans les deux.</translation>
    </message>
    <message>
        <source>Move the playhead onto a drawing of the clip to add a morph there</source>
        <translation>Placez la tête de lecture sur un dessin du clip pour y ajouter un morph</translation>
    </message>
    <message>
        <source>There is no drawing at the playhead to add &quot;%1&quot; to. Move the playhead onto a drawing of the clip.</source>
        <translation>Il n&apos;y a pas de dessin à la tête de lecture auquel ajouter « %1 ». Placez la tête de lecture sur un dessin du clip.</translation>
    </message>
    <message>
        <source>This layer of the clip only has one drawing, so there&apos;s nowhere to copy to.</source>
        <translation>Ce calque du clip n&apos;a qu&apos;un seul dessin : il n&apos;y a nulle part où copier.</translation>
    </message>
    <message>
        <source>Couldn&apos;t copy &quot;%1&quot; — that drawing has no strokes in common with this one, so none of its shapes can be made there.</source>
        <translation>Impossible de copier « %1 » : ce dessin n&apos;a aucun trait en commun avec celui-ci, aucune de ses formes ne peut donc y être créée.</translation>
    </message>
</context>
<context>
    <name>MotionCaptureWindow</name>
    <message>
        <source>Capture action</source>
        <translation>Capturer une action</translation>
    </message>
    <message>
        <source>Play or stop the trimmed action.</source>
        <translation>Lire ou arrêter l&apos;action découpée.</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>Set the start of the action to the playhead.</source>
        <translation>Placer le début de l&apos;action à la tête de lecture.</translation>
    </message>
    <message>
        <source>Set the end of the action to the playhead.</source>
        <translation>Placer la fin de l&apos;action à la tête de lecture.</translation>
    </message>
    <message>
        <source>Smooth seam</source>
        <translation>Adoucir la jointure</translation>
    </message>
    <message>
        <source>How much of the take is blended so the loop joins in motion.</source>
        <translation>Part de la prise qui est fondue pour que la boucle se raccorde en mouvement.</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Corps entier</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Haut du corps</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torse</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Bras gauche</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Bras droit</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Jambe gauche</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Jambe droite</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>One-shot</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Retourner</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Nom de l&apos;action</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Ship</source>
        <translation>Intégrer</translation>
    </message>
    <message>
        <source>Write this action into the library that ships with the app.</source>
        <translation>Écrire cette action dans la bibliothèque fournie avec l&apos;application.</translation>
    </message>
    <message>
        <source>Edit in Timeline</source>
        <translation>Éditer dans la timeline</translation>
    </message>
    <message>
        <source>Place a colored stick on the timeline with this action.</source>
        <translation>Placer un bâton coloré sur la timeline avec cette action.</translation>
    </message>
    <message>
        <source>No camera is available.</source>
        <translation>Aucune caméra n&apos;est disponible.</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Aucune caméra trouvée.</translation>
    </message>
    <message>
        <source>The camera did not open.</source>
        <translation>La caméra ne s&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>Record again</source>
        <translation>Enregistrer à nouveau</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Cancel the countdown.</source>
        <translation>Annuler le compte à rebours.</translation>
    </message>
    <message>
        <source>Raise one arm and hold the other straight out to the side, or press this button.</source>
        <translation>Levez un bras et tendez l&apos;autre à l&apos;horizontale sur le côté, ou appuyez sur ce bouton.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Préparez-vous. L&apos;enregistrement commence dans %1.</translation>
    </message>
    <message>
        <source>Recording. Stop when the action is done.</source>
        <translation>Enregistrement. Arrêtez quand l&apos;action est terminée.</translation>
    </message>
    <message>
        <source>That take is too short. Record a little longer.</source>
        <translation>Cette prise est trop courte. Enregistrez un peu plus longtemps.</translation>
    </message>
    <message>
        <source>Hold to stop.</source>
        <translation>Maintenir pour arrêter.</translation>
    </message>
    <message>
        <source>Hold to record.</source>
        <translation>Maintenir pour enregistrer.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entrez dans le champ.</translation>
    </message>
    <message>
        <source>The trimmed range is too short.</source>
        <translation>La plage découpée est trop courte.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Discard take</source>
        <translation>Abandonner la prise</translation>
    </message>
    <message>
        <source>This take is not saved. Discard it?</source>
        <translation>Cette prise n&apos;est pas enregistrée. L&apos;abandonner ?</translation>
    </message>
    <message>
        <source>Record an action before saving it.</source>
        <translation>Enregistrez une action avant de la sauvegarder.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Nommez l&apos;action avant de l&apos;enregistrer.</translation>
    </message>
    <message>
        <source>Shipped. It is in the action library.</source>
        <translation>Intégrée. Elle se trouve dans la bibliothèque d&apos;actions.</translation>
    </message>
    <message>
        <source>Saved to your library.</source>
        <translation>Enregistré dans votre bibliothèque.</translation>
    </message>
    <message>
        <source>Trim a take before sending it.</source>
        <translation>Découpez une prise avant de l&apos;envoyer.</translation>
    </message>
    <message>
        <source>Placed on the timeline.</source>
        <translation>Placée sur la timeline.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Arrêtez l&apos;enregistrement de la timeline avant de capturer une action.</translation>
    </message>
    <message>
        <source>Ship with the app</source>
        <translation>Livrer avec l’application</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>New action</source>
        <translation>Nouvelle action</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Retirer la sélection</translation>
    </message>
</context>
<context>
    <name>MotionLibrary</name>
    <message>
        <source>The action library skeleton is missing a limb.</source>
        <translation>Il manque un membre au squelette de la bibliothèque d&apos;actions.</translation>
    </message>
    <message>
        <source>Stand</source>
        <translation>Debout</translation>
    </message>
    <message>
        <source>Talking</source>
        <translation>Parler</translation>
    </message>
    <message>
        <source>Crouch</source>
        <translation>Accroupi</translation>
    </message>
    <message>
        <source>Sit</source>
        <translation>Assis</translation>
    </message>
    <message>
        <source>Sit talking</source>
        <translation>Assis en parlant</translation>
    </message>
    <message>
        <source>Swim</source>
        <translation>Nager</translation>
    </message>
    <message>
        <source>Sword</source>
        <translation>Épée</translation>
    </message>
    <message>
        <source>Spell</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Conduire</translation>
    </message>
    <message>
        <source>Fallen</source>
        <translation>À terre</translation>
    </message>
    <message>
        <source>Walk</source>
        <translation>Marcher</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacement</translation>
    </message>
    <message>
        <source>Walk formal</source>
        <translation>Marche formelle</translation>
    </message>
    <message>
        <source>Jog</source>
        <translation>Trottiner</translation>
    </message>
    <message>
        <source>Sprint</source>
        <translation>Sprinter</translation>
    </message>
    <message>
        <source>Crouch walk</source>
        <translation>Marche accroupie</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Pousser</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Repos</translation>
    </message>
    <message>
        <source>Treading</source>
        <translation>Nage sur place</translation>
    </message>
    <message>
        <source>Driving</source>
        <translation>Au volant</translation>
    </message>
    <message>
        <source>Sitting</source>
        <translation>Assis</translation>
    </message>
    <message>
        <source>Sitting talking</source>
        <translation>Assis en parlant</translation>
    </message>
    <message>
        <source>Jump start</source>
        <translation>Élan du saut</translation>
    </message>
    <message>
        <source>Jump</source>
        <translation>Saut</translation>
    </message>
    <message>
        <source>Jump land</source>
        <translation>Réception du saut</translation>
    </message>
    <message>
        <source>Roll</source>
        <translation>Roulade</translation>
    </message>
    <message>
        <source>Jab</source>
        <translation>Direct avant</translation>
    </message>
    <message>
        <source>Fight</source>
        <translation>Combat</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Direct arrière</translation>
    </message>
    <message>
        <source>Sword attack</source>
        <translation>Attaque à l&apos;épée</translation>
    </message>
    <message>
        <source>Hit chest</source>
        <translation>Coup à la poitrine</translation>
    </message>
    <message>
        <source>Hit head</source>
        <translation>Coup à la tête</translation>
    </message>
    <message>
        <source>Cast</source>
        <translation>Lancer un sort</translation>
    </message>
    <message>
        <source>Death</source>
        <translation>Mort</translation>
    </message>
    <message>
        <source>Sit down</source>
        <translation>S&apos;asseoir</translation>
    </message>
    <message>
        <source>Stand up</source>
        <translation>Se lever</translation>
    </message>
    <message>
        <source>Spell in</source>
        <translation>Début de sort</translation>
    </message>
    <message>
        <source>Spell out</source>
        <translation>Fin de sort</translation>
    </message>
    <message>
        <source>Interact</source>
        <translation>Interagir</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>Ramasser</translation>
    </message>
    <message>
        <source>Kneel</source>
        <translation>S&apos;agenouiller</translation>
    </message>
    <message>
        <source>Dance</source>
        <translation>Danser</translation>
    </message>
    <message>
        <source>The action library is missing.</source>
        <translation>La bibliothèque d&apos;actions est introuvable.</translation>
    </message>
    <message>
        <source>The action library could not be read.</source>
        <translation>La bibliothèque d&apos;actions n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>The action library skeleton is not standing upright.</source>
        <translation>Le squelette de la bibliothèque d&apos;actions ne se tient pas debout.</translation>
    </message>
    <message>
        <source>The captured actions could not be saved.</source>
        <translation>Les actions capturées n&apos;ont pas pu être enregistrées.</translation>
    </message>
    <message>
        <source>Name the action before saving it.</source>
        <translation>Nommez l&apos;action avant de l&apos;enregistrer.</translation>
    </message>
    <message>
        <source>Ship from a development build of the app.</source>
        <translation>Livrez depuis une version de développement de l&apos;application.</translation>
    </message>
    <message>
        <source>That action is not a captured one.</source>
        <translation>Cette action n&apos;est pas une action capturée.</translation>
    </message>
    <message>
        <source>The shipped actions</source>
        <translation>Les actions fournies</translation>
    </message>
    <message>
        <source>Your captured actions</source>
        <translation>Vos actions capturées</translation>
    </message>
    <message>
        <source>The captured actions could not be saved: &quot;%1&quot; could not be read nor set aside.</source>
        <translation>Les actions capturées n&apos;ont pas pu être enregistrées : « %1 » n&apos;a pu être ni lu ni mis de côté.</translation>
    </message>
</context>
<context>
    <name>MotionPanel</name>
    <message>
        <source>Upper torso</source>
        <translation>Haut du torse</translation>
    </message>
    <message>
        <source>The upper back, from the middle of the spine to the shoulders. On its own, this bone carries the whole back.</source>
        <translation>Le haut du dos, du milieu de la colonne aux épaules. Seul, cet os porte tout le dos.</translation>
    </message>
    <message>
        <source>Lower torso</source>
        <translation>Bas du torse</translation>
    </message>
    <message>
        <source>The lower back, from the hips to the middle of the spine. On its own, this bone carries the whole back.</source>
        <translation>Le bas du dos, des hanches au milieu de la colonne. Seul, cet os porte tout le dos.</translation>
    </message>
    <message>
        <source>Left upper arm</source>
        <translation>Bras gauche</translation>
    </message>
    <message>
        <source>Left upper arm, from shoulder to elbow</source>
        <translation>Bras gauche, de l&apos;épaule au coude</translation>
    </message>
    <message>
        <source>Right upper arm</source>
        <translation>Bras droit</translation>
    </message>
    <message>
        <source>Right upper arm, from shoulder to elbow</source>
        <translation>Bras droit, de l&apos;épaule au coude</translation>
    </message>
    <message>
        <source>Left forearm</source>
        <translation>Avant-bras gauche</translation>
    </message>
    <message>
        <source>Left forearm, from elbow to wrist</source>
        <translation>Avant-bras gauche, du coude au poignet</translation>
    </message>
    <message>
        <source>Right forearm</source>
        <translation>Avant-bras droit</translation>
    </message>
    <message>
        <source>Right forearm, from elbow to wrist</source>
        <translation>Avant-bras droit, du coude au poignet</translation>
    </message>
    <message>
        <source>Left hand</source>
        <translation>Main gauche</translation>
    </message>
    <message>
        <source>Left hand, from wrist to fingertip</source>
        <translation>Main gauche, du poignet au bout des doigts</translation>
    </message>
    <message>
        <source>Right hand</source>
        <translation>Main droite</translation>
    </message>
    <message>
        <source>Right hand, from wrist to fingertip</source>
        <translation>Main droite, du poignet au bout des doigts</translation>
    </message>
    <message>
        <source>Left thigh</source>
        <translation>Cuisse gauche</translation>
    </message>
    <message>
        <source>Right thigh</source>
        <translation>Cuisse droite</translation>
    </message>
    <message>
        <source>Left shin</source>
        <translation>Tibia gauche</translation>
    </message>
    <message>
        <source>Right shin</source>
        <translation>Tibia droit</translation>
    </message>
    <message>
        <source>Left foot</source>
        <translation>Pied gauche</translation>
    </message>
    <message>
        <source>Right foot</source>
        <translation>Pied droit</translation>
    </message>
    <message>
        <source>Remove this mapping</source>
        <translation>Retirer cette association</translation>
    </message>
    <message>
        <source>Motion</source>
        <translation>Mouvement</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Caméra</translation>
    </message>
    <message>
        <source>Drive the figure from the camera, a controller, or keys.</source>
        <translation>Piloter la figure depuis la caméra, une manette ou des touches.</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Built-in poses and actions.</source>
        <translation>Poses et actions intégrées.</translation>
    </message>
    <message>
        <source>Turn the camera on or off.</source>
        <translation>Allumer ou éteindre la caméra.</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>Suivre</translation>
    </message>
    <message>
        <source>Show the mapping on the stage without writing keys.</source>
        <translation>Montrer l&apos;association sur la scène sans écrire de clés.</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Write the mapped parts onto the timeline from the playhead. A countdown plays first. Raise one arm and hold the other straight out to the side, or press the mapped controller button, to start or stop.</source>
        <translation>Écrire les parties associées sur la timeline à partir de la tête de lecture. Un compte à rebours est joué d&apos;abord. Levez un bras et tendez l&apos;autre à l&apos;horizontale sur le côté, ou appuyez sur le bouton de manette associé, pour démarrer ou arrêter.</translation>
    </message>
    <message>
        <source>Countdown</source>
        <translation>Compte à rebours</translation>
    </message>
    <message>
        <source>Count 3, 2, 1 before the first frame is written.</source>
        <translation>Compter 3, 2, 1 avant l&apos;écriture de la première image.</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Bouton</translation>
    </message>
    <message>
        <source>Controller button that starts or stops a take.</source>
        <translation>Bouton de manette qui démarre ou arrête une prise.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Last frame to record. Empty keeps recording until you press Stop. The take always starts at the current frame.</source>
        <translation>Dernière image à enregistrer. Vide, l&apos;enregistrement continue jusqu&apos;à ce que vous appuyiez sur Arrêter. La prise commence toujours à l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Miroir</translation>
    </message>
    <message>
        <source>Camera is a mirror. Your left side drives the left side of the screen.</source>
        <translation>La caméra fait miroir. Votre côté gauche pilote le côté gauche de l&apos;écran.</translation>
    </message>
    <message>
        <source>Show camera</source>
        <translation>Afficher la caméra</translation>
    </message>
    <message>
        <source>Open a separate camera window.</source>
        <translation>Ouvrir une fenêtre de caméra séparée.</translation>
    </message>
    <message>
        <source>Record voice</source>
        <translation>Enregistrer la voix</translation>
    </message>
    <message>
        <source>Save the microphone with the take, starting at the playhead. Use headphones if the scene is also playing.</source>
        <translation>Enregistrer le microphone avec la prise, à partir de la tête de lecture. Utilisez un casque si la scène est lue en même temps.</translation>
    </message>
    <message>
        <source>Microphone used when Record voice is on.</source>
        <translation>Microphone utilisé quand Enregistrer la voix est activé.</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Seconds to shift the recorded voice after the take stops. Positive starts it later, negative starts it earlier. Audio that would fall before the first frame is dropped. Double-click to return to 0.</source>
        <translation>Secondes de décalage de la voix enregistrée après l&apos;arrêt de la prise. Positif la fait commencer plus tard, négatif plus tôt. L&apos;audio qui tomberait avant la première image est supprimé. Double-cliquez pour revenir à 0.</translation>
    </message>
    <message>
        <source>Move the figure</source>
        <translation>Déplacer la figure</translation>
    </message>
    <message>
        <source>Slide with you after you raise both arms overhead. Until then the figure stays where you drew it.</source>
        <translation>Glisse avec vous après que vous avez levé les deux bras au-dessus de la tête. Jusque-là, la figure reste là où vous l&apos;avez dessinée.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>100% uses the camera. Lower keeps more of the pose already on the frame.</source>
        <translation>100 % utilise la caméra. Plus bas, la pose déjà présente sur l&apos;image est davantage conservée.</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>None follows the camera immediately. Higher settles jitter, and the top of the slider adds lag.</source>
        <translation>Aucun suit la caméra immédiatement. Plus haut, les tremblements sont atténués, et le haut du curseur ajoute du retard.</translation>
    </message>
    <message>
        <source>Off leaves this mapped and still. Camera uses the webcam. A stick points this segment all the way around.</source>
        <translation>Désactivé laisse cette partie associée et immobile. Caméra utilise la webcam. Un stick oriente ce segment sur tout le tour.</translation>
    </message>
    <message>
        <source>Head</source>
        <translation>Tête</translation>
    </message>
    <message>
        <source>Head tilt, from the line between the ears</source>
        <translation>Inclinaison de la tête, d&apos;après la ligne entre les oreilles</translation>
    </message>
    <message>
        <source>Face</source>
        <translation>Visage</translation>
    </message>
    <message>
        <source>Expressions</source>
        <translation>Expressions</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Show limbs</source>
        <translation>Afficher les membres</translation>
    </message>
    <message>
        <source>Nothing mapped. The animated body is left alone. Map arms and legs yourself.</source>
        <translation>Rien n&apos;est associé. Le corps animé n&apos;est pas modifié. Associez vous-même les bras et les jambes.</translation>
    </message>
    <message>
        <source>Swap left and right</source>
        <translation>Inverser gauche et droite</translation>
    </message>
    <message>
        <source>Swap the left and right segment assignments.</source>
        <translation>Inverser les associations de segments gauche et droite.</translation>
    </message>
    <message>
        <source>Click a segment on the stage. × removes a mapping.</source>
        <translation>Cliquez sur un segment de la scène. × retire une association.</translation>
    </message>
    <message>
        <source>Camera on</source>
        <translation>Caméra allumée</translation>
    </message>
    <message>
        <source>Turn the camera off.</source>
        <translation>Éteindre la caméra.</translation>
    </message>
    <message>
        <source>Turn the camera on.</source>
        <translation>Allumer la caméra.</translation>
    </message>
    <message>
        <source>Controller: %1</source>
        <translation>Manette : %1</translation>
    </message>
    <message>
        <source>No controller</source>
        <translation>Aucune manette</translation>
    </message>
    <message>
        <source>Figure %1</source>
        <translation>Figure %1</translation>
    </message>
    <message>
        <source>Select a figure on the stage.</source>
        <translation>Sélectionnez une figure sur la scène.</translation>
    </message>
    <message>
        <source>Get ready. Recording starts in %1.</source>
        <translation>Préparez-vous. L&apos;enregistrement commence dans %1.</translation>
    </message>
    <message>
        <source>Turn the camera on. Follow shows the mapping. Record writes from the playhead.</source>
        <translation>Allumez la caméra. Suivre montre l&apos;association. Enregistrer écrit à partir de la tête de lecture.</translation>
    </message>
    <message>
        <source>Home set. The figure now moves from where you are standing.</source>
        <translation>Origine définie. La figure se déplace maintenant à partir de l&apos;endroit où vous vous tenez.</translation>
    </message>
    <message>
        <source>Keep one arm up and one arm out to start recording.</source>
        <translation>Gardez un bras levé et un bras tendu sur le côté pour démarrer l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Keep both arms up to set home.</source>
        <translation>Gardez les deux bras levés pour définir l&apos;origine.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio, through frame %1. Unmapped parts stay as they are.</source>
        <translation>Enregistrement synchronisé avec l&apos;audio de la scène, jusqu&apos;à l&apos;image %1. Les parties non associées restent telles quelles.</translation>
    </message>
    <message>
        <source>Recording from the playhead through frame %1. Unmapped parts stay as they are.</source>
        <translation>Enregistrement depuis la tête de lecture jusqu&apos;à l&apos;image %1. Les parties non associées restent telles quelles.</translation>
    </message>
    <message>
        <source>Recording in time with the scene audio. Unmapped parts stay as they are.</source>
        <translation>Enregistrement synchronisé avec l&apos;audio de la scène. Les parties non associées restent telles quelles.</translation>
    </message>
    <message>
        <source>Recording from the playhead. Unmapped parts stay as they are.</source>
        <translation>Enregistrement depuis la tête de lecture. Les parties non associées restent telles quelles.</translation>
    </message>
    <message>
        <source>Raise both arms to set the figure&apos;s place. Raise one arm and hold the other out to start recording.</source>
        <translation>Levez les deux bras pour définir la place de la figure. Levez un bras et tendez l&apos;autre sur le côté pour démarrer l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Following. Raise both arms to put the figure back. Raise one arm and hold the other out to record.</source>
        <translation>Suivi en cours. Levez les deux bras pour replacer la figure. Levez un bras et tendez l&apos;autre sur le côté pour enregistrer.</translation>
    </message>
    <message>
        <source>Following. Raise one arm and hold the other out to start recording.</source>
        <translation>Suivi en cours. Levez un bras et tendez l&apos;autre sur le côté pour démarrer l&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Camera is on. Follow shows the mapping without writing keys.</source>
        <translation>La caméra est allumée. Suivre montre l&apos;association sans écrire de clés.</translation>
    </message>
    <message>
        <source>Default microphone</source>
        <translation>Microphone par défaut</translation>
    </message>
    <message>
        <source>WASD or the arrow keys look while held and return to center when released.</source>
        <translation>WASD ou les flèches orientent le regard tant qu&apos;elles sont maintenues et le ramènent au centre au relâchement.</translation>
    </message>
    <message>
        <source>Left eye. The pupil follows where you look.</source>
        <translation>Œil gauche. La pupille suit votre regard.</translation>
    </message>
    <message>
        <source>Right eye. The pupil follows where you look.</source>
        <translation>Œil droit. La pupille suit votre regard.</translation>
    </message>
    <message>
        <source>Blink. A closed eye drives this morph toward its high end.</source>
        <translation>Clignement. Un œil fermé pousse ce morph vers sa valeur haute.</translation>
    </message>
    <message>
        <source>Choose Key, then press the key. Hold it to blink. Escape cancels.</source>
        <translation>Choisissez Touche, puis appuyez sur la touche. Maintenez-la pour cligner. Échap annule.</translation>
    </message>
    <message>
        <source>Skew</source>
        <translation>Biais</translation>
    </message>
    <message>
        <source>Center leaves a blink as the camera reads it. Toward open, a normal face sits on the drawing and wide eyes can reach the negative end. A full blink still closes.</source>
        <translation>Au centre, le clignement reste tel que la caméra le lit. Vers Ouvert, un visage normal correspond au dessin et des yeux écarquillés peuvent atteindre la valeur négative. Un clignement complet ferme toujours.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvert</translation>
    </message>
    <message>
        <source>Turn. A turn to screen right drives this morph toward its high end.</source>
        <translation>Rotation. Tourner vers la droite de l&apos;écran pousse ce morph vers sa valeur haute.</translation>
    </message>
    <message>
        <source>A/D or the left and right arrows turn either way. A button turns toward screen right. Releasing returns to rest.</source>
        <translation>A/D ou les flèches gauche et droite tournent dans un sens ou l&apos;autre. Un bouton tourne vers la droite de l&apos;écran. Au relâchement, retour au repos.</translation>
    </message>
    <message>
        <source>Nod. A nod down drives this morph toward its high end.</source>
        <translation>Hochement. Hocher vers le bas pousse ce morph vers sa valeur haute.</translation>
    </message>
    <message>
        <source>W/S or the up and down arrows nod either way. A button nods down. Releasing returns to rest.</source>
        <translation>W/S ou les flèches haut et bas hochent dans un sens ou l&apos;autre. Un bouton hoche vers le bas. Au relâchement, retour au repos.</translation>
    </message>
    <message>
        <source>Mouth setup. Opens directly once a segment is set. Otherwise choose the segment first.</source>
        <translation>Configuration de la bouche. S&apos;ouvre directement une fois un segment défini. Sinon, choisissez d&apos;abord le segment.</translation>
    </message>
    <message>
        <source>Add expression</source>
        <translation>Ajouter une expression</translation>
    </message>
    <message>
        <source>Add a morph driven by a stick axis, a trigger, or a key. Several can be on together.</source>
        <translation>Ajouter un morph piloté par un axe de stick, une gâchette ou une touche. Plusieurs peuvent être actifs ensemble.</translation>
    </message>
    <message>
        <source>Left eye</source>
        <translation>Œil gauche</translation>
    </message>
    <message>
        <source>Right eye</source>
        <translation>Œil droit</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation>Clignement</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Nod</source>
        <translation>Hochement</translation>
    </message>
    <message>
        <source>Mouth</source>
        <translation>Bouche</translation>
    </message>
    <message>
        <source>No morphs</source>
        <translation>Aucun morph</translation>
    </message>
    <message>
        <source>Clear this clip</source>
        <translation>Effacer ce clip</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>Clip whose morph this expression drives.</source>
        <translation>Clip dont cette expression pilote le morph.</translation>
    </message>
    <message>
        <source>Morph this expression drives. Several expressions can add onto the same figure.</source>
        <translation>Morph piloté par cette expression. Plusieurs expressions peuvent s&apos;additionner sur la même figure.</translation>
    </message>
    <message>
        <source>Morph</source>
        <translation>Morph</translation>
    </message>
    <message>
        <source>A stick axis or trigger follows the control. A key or button eases the morph on while held and back to rest when released.</source>
        <translation>Un axe de stick ou une gâchette suit la commande. Une touche ou un bouton active progressivement le morph tant qu&apos;il est maintenu et le ramène au repos au relâchement.</translation>
    </message>
    <message>
        <source>Remove this expression</source>
        <translation>Retirer cette expression</translation>
    </message>
    <message>
        <source>Press a key for blink. Escape cancels.</source>
        <translation>Appuyez sur une touche pour le clignement. Échap annule.</translation>
    </message>
    <message>
        <source>Press a key for this expression. Escape cancels.</source>
        <translation>Appuyez sur une touche pour cette expression. Échap annule.</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Origine définie</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Torso</source>
        <translation>Torse</translation>
    </message>
    <message>
        <source>Left arm</source>
        <translation>Bras gauche</translation>
    </message>
    <message>
        <source>Right arm</source>
        <translation>Bras droit</translation>
    </message>
    <message>
        <source>Left leg</source>
        <translation>Jambe gauche</translation>
    </message>
    <message>
        <source>Right leg</source>
        <translation>Jambe droite</translation>
    </message>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>A whole action, written from the playhead.</source>
        <translation>Une action complète, écrite à partir de la tête de lecture.</translation>
    </message>
    <message>
        <source>Poses</source>
        <translation>Poses</translation>
    </message>
    <message>
        <source>One frame from the library, written on the current frame.</source>
        <translation>Une image de la bibliothèque, écrite sur l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>Record an action from the camera into the library.</source>
        <translation>Enregistrer une action depuis la caméra dans la bibliothèque.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Left side, facing screen-left.</source>
        <translation>Profil gauche, tourné vers la gauche de l&apos;écran.</translation>
    </message>
    <message>
        <source>Right side, facing screen-right.</source>
        <translation>Profil droit, tourné vers la droite de l&apos;écran.</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Turn the character. The left end is the left side, the middle is the front, and the right end is the right side.</source>
        <translation>Tourner le personnage. L&apos;extrémité gauche correspond au profil gauche, le milieu à la face et l&apos;extrémité droite au profil droit.</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Dessous</translation>
    </message>
    <message>
        <source>Camera below the figure, looking up.</source>
        <translation>Caméra sous la figure, regardant vers le haut.</translation>
    </message>
    <message>
        <source>Move the camera up or down. The middle is level and the slider catches there. Drag right to look down from above, or left to look up from below.</source>
        <translation>Monter ou descendre la caméra. Le milieu correspond à une vue à niveau, et le curseur s&apos;y arrête. Faites glisser vers la droite pour regarder d&apos;en haut, ou vers la gauche pour regarder d&apos;en bas.</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Dessus</translation>
    </message>
    <message>
        <source>Camera above the figure, looking down.</source>
        <translation>Caméra au-dessus de la figure, regardant vers le bas.</translation>
    </message>
    <message>
        <source>Foreshorten</source>
        <translation>Raccourci perspectif</translation>
    </message>
    <message>
        <source>Shorten each limb by how much it points toward the camera.</source>
        <translation>Raccourcir chaque membre selon la mesure dans laquelle il pointe vers la caméra.</translation>
    </message>
    <message>
        <source>1/4</source>
        <translation>1/4</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>3/4</source>
        <translation>3/4</translation>
    </message>
    <message>
        <source>One-quarter view, facing screen-left.</source>
        <translation>Vue de quart, tournée vers la gauche de l&apos;écran.</translation>
    </message>
    <message>
        <source>Front view.</source>
        <translation>Vue de face.</translation>
    </message>
    <message>
        <source>Three-quarter view, facing screen-right.</source>
        <translation>Vue de trois quarts, tournée vers la droite de l&apos;écran.</translation>
    </message>
    <message>
        <source>On, a walk travels across the stage. Off, the character walks in place.</source>
        <translation>Activé, une marche traverse la scène. Désactivé, le personnage marche sur place.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast the action plays. 100 is the original timing. A higher speed makes each cycle use fewer frames. Double-click to return to 100.</source>
        <translation>Vitesse de lecture de l&apos;action. 100 correspond au timing d&apos;origine. Une vitesse plus élevée fait utiliser moins d&apos;images à chaque cycle. Double-cliquez pour revenir à 100.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>First timeline frame this loop is written onto.</source>
        <translation>Première image de la timeline sur laquelle cette boucle est écrite.</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Cycles</translation>
    </message>
    <message>
        <source>How many complete loops to write. Each cycle is one full action.</source>
        <translation>Nombre de boucles complètes à écrire. Chaque cycle correspond à une action entière.</translation>
    </message>
    <message>
        <source>The last timeline frame this action is written onto.</source>
        <translation>Dernière image de la timeline sur laquelle cette action est écrite.</translation>
    </message>
    <message>
        <source>On, this part takes the pose or action. Off, it keeps the pose already on the frame.</source>
        <translation>Activé, cette partie prend la pose ou l&apos;action. Désactivé, elle garde la pose déjà présente sur l&apos;image.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Show the pose or action on the selected character. Nothing is written.</source>
        <translation>Afficher la pose ou l&apos;action sur le personnage sélectionné. Rien n&apos;est écrit.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Write it onto the timeline from the playhead. One undo puts it back.</source>
        <translation>L&apos;écrire sur la timeline à partir de la tête de lecture. Une seule annulation la retire.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Delete this action from your library on this computer.</source>
        <translation>Supprimer cette action de votre bibliothèque sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Ends on %1</source>
        <translation>Se termine à %1</translation>
    </message>
    <message>
        <source>Use pose</source>
        <translation>Utiliser la pose</translation>
    </message>
    <message>
        <source>Remove action</source>
        <translation>Retirer l&apos;action</translation>
    </message>
    <message>
        <source>Remove this action from your library?</source>
        <translation>Retirer cette action de votre bibliothèque ?</translation>
    </message>
    <message>
        <source>Stop the timeline recording before capturing an action.</source>
        <translation>Arrêtez l&apos;enregistrement de la timeline avant de capturer une action.</translation>
    </message>
    <message>
        <source>Capture action</source>
        <translation>Capturer une action</translation>
    </message>
    <message numerus="yes">
        <source>%1 — %n frames at this frame rate.</source>
        <translation>
            <numerusform>%1 — %n image à cette cadence.</numerusform>
            <numerusform>%1 — %n images à cette cadence.</numerusform>
        </translation>
    </message>
    <message>
        <source>Select a character.</source>
        <translation>Sélectionnez un personnage.</translation>
    </message>
    <message>
        <source>This figure has no limbs mapped. Name the parts Head, Torso, Left Upper Arm, and so on.</source>
        <translation>Aucun membre n&apos;est associé à cette figure. Nommez les parties Head, Torso, Left Upper Arm, etc.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Ce calque est verrouillé.</translation>
    </message>
    <message>
        <source>Choose a pose.</source>
        <translation>Choisissez une pose.</translation>
    </message>
    <message>
        <source>Choose an action.</source>
        <translation>Choisissez une action.</translation>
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
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Play path</source>
        <translation>Lire la trajectoire</translation>
    </message>
    <message>
        <source>Play Reverse</source>
        <translation>Lecture inversée</translation>
    </message>
    <message>
        <source>Play path in reverse</source>
        <translation>Lire la trajectoire à l&apos;envers</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Loop path</source>
        <translation>Lire la trajectoire en boucle</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop path playback</source>
        <translation>Arrêter la lecture de la trajectoire</translation>
    </message>
    <message>
        <source>Tween preset for path timing</source>
        <translation>Préréglage d&apos;interpolation pour le timing de la trajectoire</translation>
    </message>
    <message>
        <source>Steps: </source>
        <translation>Pas : </translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Épaisseur : </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Couleur : </translation>
    </message>
    <message>
        <source>Timing path tools</source>
        <translation>Outils de trajectoire de timing</translation>
    </message>
</context>
<context>
    <name>MotionPathWindow</name>
    <message>
        <source>Motion Paths</source>
        <translation>Trajectoires</translation>
    </message>
</context>
<context>
    <name>MotionTracker</name>
    <message>
        <source>Motion tracking library is not loaded.</source>
        <translation>La bibliothèque de suivi de mouvement n&apos;est pas chargée.</translation>
    </message>
    <message>
        <source>Put libmediapipe next to the app, with pose_landmarker_lite.task and face_landmarker.task.</source>
        <translation>Placez libmediapipe à côté de l&apos;application, avec pose_landmarker_lite.task et face_landmarker.task.</translation>
    </message>
    <message>
        <source>The Motion library is missing pose or face symbols.</source>
        <translation>Il manque des symboles de pose ou de visage dans la bibliothèque de mouvement.</translation>
    </message>
    <message>
        <source>A pose_landmarker .task (lite or full) and face_landmarker.task need to sit next to libmediapipe.</source>
        <translation>Un fichier pose_landmarker .task (lite ou full) et face_landmarker.task doivent se trouver à côté de libmediapipe.</translation>
    </message>
    <message>
        <source>Could not start the pose landmarker.</source>
        <translation>Impossible de démarrer la détection de pose.</translation>
    </message>
    <message>
        <source>Could not start the face landmarker.</source>
        <translation>Impossible de démarrer la détection du visage.</translation>
    </message>
    <message>
        <source>Camera ready.</source>
        <translation>Caméra prête.</translation>
    </message>
    <message>
        <source>Step into frame.</source>
        <translation>Entrez dans le champ.</translation>
    </message>
    <message>
        <source>Tracking.</source>
        <translation>Suivi en cours.</translation>
    </message>
</context>
<context>
    <name>MouthSetupXml</name>
    <message>
        <source>The mouth setups name more frames than the file holds.</source>
        <translation>Les réglages de bouche nomment plus d&apos;images que le fichier n&apos;en contient.</translation>
    </message>
</context>
<context>
    <name>MouthShapeSlots</name>
    <message>
        <source>Previous drawing, or Off</source>
        <translation>Dessin précédent, ou Désactivé</translation>
    </message>
    <message>
        <source>Next drawing, or Off</source>
        <translation>Dessin suivant, ou Désactivé</translation>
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
        <translation>Désactivé</translation>
    </message>
</context>
<context>
    <name>NewScenePresetDialog</name>
    <message>
        <source>New Scene</source>
        <translation>Nouvelle scène</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Choose a scene size preset for the new project.</source>
        <translation>Choisissez un préréglage de taille de scène pour le nouveau projet.</translation>
    </message>
</context>
<context>
    <name>NoiseSceneFxWidget</name>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>How strongly the noise is mixed into the frame.</source>
        <translation>Force avec laquelle le bruit est mélangé à l&apos;image.</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>How large the noise blobs are. Grain is always one pixel; this can be much bigger.</source>
        <translation>Taille des taches de bruit. Le grain fait toujours un pixel ; celui-ci peut être bien plus gros.</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>0 keeps the noise monochrome. 1 gives independent red, green, and blue noise.</source>
        <translation>0 garde un bruit monochrome. 1 donne un bruit rouge, vert et bleu indépendant.</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Évolution</translation>
    </message>
    <message>
        <source>Phase of the noise pattern, in degrees. Leave at 0 for a still pattern.</source>
        <translation>Phase du motif de bruit, en degrés. Laissez à 0 pour un motif fixe.</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Vitesse d&apos;évolution</translation>
    </message>
    <message>
        <source>How fast the pattern morphs, in cycles per second. 0 stays still.</source>
        <translation>Vitesse de transformation du motif, en cycles par seconde. 0 reste fixe.</translation>
    </message>
</context>
<context>
    <name>OffsetScaleWidget</name>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
</context>
<context>
    <name>OnionSkinFlyout</name>
    <message>
        <source>Onion Skin</source>
        <translation>Pelure d&apos;oignon</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dessins</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Previous Drawings</source>
        <translation>Dessins précédents</translation>
    </message>
    <message>
        <source>Link previous and next counts</source>
        <translation>Lier les nombres précédents et suivants</translation>
    </message>
    <message>
        <source>Next Drawings</source>
        <translation>Dessins suivants</translation>
    </message>
    <message>
        <source>Tinted</source>
        <translation>Teinté</translation>
    </message>
    <message>
        <source>Original Colors</source>
        <translation>Couleurs d&apos;origine</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation>Opacité</translation>
    </message>
    <message>
        <source>Link previous and next opacity</source>
        <translation>Lier l&apos;opacité précédente et suivante</translation>
    </message>
    <message>
        <source>Show/hide this onion frame</source>
        <translation>Afficher/masquer cette image de pelure</translation>
    </message>
    <message>
        <source>Previous Frames</source>
        <translation>Images précédentes</translation>
    </message>
    <message>
        <source>Next Frames</source>
        <translation>Images suivantes</translation>
    </message>
</context>
<context>
    <name>OutlineFxWidget</name>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Outside</source>
        <translation>Extérieur</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
</context>
<context>
    <name>PalettePanelWidget</name>
    <message>
        <source>Edit color...</source>
        <translation>Modifier la couleur...</translation>
    </message>
    <message>
        <source>Update with Current Color</source>
        <translation>Mettre à jour avec la couleur actuelle</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Renommer...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Rename swatch</source>
        <translation>Renommer l&apos;échantillon</translation>
    </message>
    <message>
        <source>Swatch name:</source>
        <translation>Nom de l&apos;échantillon :</translation>
    </message>
    <message>
        <source>Delete swatch</source>
        <translation>Supprimer l&apos;échantillon</translation>
    </message>
    <message>
        <source>Delete swatch &quot;%1&quot;?</source>
        <translation>Supprimer l&apos;échantillon « %1 » ?</translation>
    </message>
    <message>
        <source>Rename linked color</source>
        <translation>Renommer la couleur liée</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Delete linked color</source>
        <translation>Supprimer la couleur liée</translation>
    </message>
    <message>
        <source>Delete linked color &quot;%1&quot;? Bound colors will keep their current appearance.</source>
        <translation>Supprimer la couleur liée « %1 » ? Les couleurs associées garderont leur apparence actuelle.</translation>
    </message>
    <message>
        <source>Color palettes (*.vkpalette);;All files (*)</source>
        <translation>Palettes de couleurs (*.vkpalette);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Create linked color from current color</source>
        <translation>Créer une couleur liée à partir de la couleur actuelle</translation>
    </message>
    <message>
        <source>Edit linked color</source>
        <translation>Modifier la couleur liée</translation>
    </message>
    <message>
        <source>Palette options</source>
        <translation>Options de la palette</translation>
    </message>
    <message>
        <source>Add current color to palette</source>
        <translation>Ajouter la couleur actuelle à la palette</translation>
    </message>
    <message>
        <source>Edit swatch color</source>
        <translation>Modifier la couleur de l&apos;échantillon</translation>
    </message>
    <message>
        <source>New palette...</source>
        <translation>Nouvelle palette...</translation>
    </message>
    <message>
        <source>Duplicate palette...</source>
        <translation>Dupliquer la palette...</translation>
    </message>
    <message>
        <source>Rename palette...</source>
        <translation>Renommer la palette...</translation>
    </message>
    <message>
        <source>Delete palette...</source>
        <translation>Supprimer la palette...</translation>
    </message>
    <message>
        <source>Import...</source>
        <translation>Importer...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>New palette</source>
        <translation>Nouvelle palette</translation>
    </message>
    <message>
        <source>Palette name:</source>
        <translation>Nom de la palette :</translation>
    </message>
    <message>
        <source>Rename palette</source>
        <translation>Renommer la palette</translation>
    </message>
    <message>
        <source>Delete palette</source>
        <translation>Supprimer la palette</translation>
    </message>
    <message>
        <source>Delete palette &quot;%1&quot;? This cannot be undone.</source>
        <translation>Supprimer la palette « %1 » ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Import palette</source>
        <translation>Importer une palette</translation>
    </message>
    <message>
        <source>No palettes were imported.</source>
        <translation>Aucune palette n&apos;a été importée.</translation>
    </message>
    <message>
        <source>Export palette</source>
        <translation>Exporter la palette</translation>
    </message>
    <message>
        <source>Could not export palette:
%1</source>
        <translation>Impossible d&apos;exporter la palette :
%1</translation>
    </message>
</context>
<context>
    <name>PanelCategoryKeys</name>
    <message>
        <source>Ink</source>
        <translation>Encre</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>Motif</translation>
    </message>
    <message>
        <source>Nature</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>★ Favs</source>
        <translation>★ Favoris</translation>
    </message>
    <message>
        <source>Built-in</source>
        <translation>Intégrés</translation>
    </message>
</context>
<context>
    <name>ParallelTasks</name>
    <message>
        <source>There was not enough memory.</source>
        <translation>La mémoire était insuffisante.</translation>
    </message>
    <message>
        <source>The system would start no further thread.</source>
        <translation>Le système n&apos;a pas voulu démarrer d&apos;autre fil d&apos;exécution.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.</source>
        <translation>Une erreur inattendue s&apos;est produite.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveCanvas</name>
    <message>
        <source>Bottom = start value, top = end value, across = particle life.
Drag points to shape the curve. Double-click adds a point, right-click removes one.</source>
        <translation>Bas = valeur de départ, haut = valeur finale, horizontalement = durée de vie de la particule.
Faites glisser les points pour modeler la courbe. Un double-clic ajoute un point, un clic droit en retire un.</translation>
    </message>
</context>
<context>
    <name>ParticleCurveEdit</name>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Décélération</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Accélération</translation>
    </message>
    <message>
        <source>Fade In &amp;&amp; Out</source>
        <translation>Fondu en entrée &amp;&amp; sortie</translation>
    </message>
    <message>
        <source>Hold, Then Change</source>
        <translation>Maintien, puis changement</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>Impulsion</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
</context>
<context>
    <name>ParticlePresetCombo</name>
    <message>
        <source>(Custom)</source>
        <translation>(Personnalisé)</translation>
    </message>
    <message>
        <source>My Presets</source>
        <translation>Mes préréglages</translation>
    </message>
    <message>
        <source>Save Current as Preset...</source>
        <translation>Enregistrer l&apos;actuel comme préréglage...</translation>
    </message>
    <message>
        <source>Import Preset...</source>
        <translation>Importer un préréglage...</translation>
    </message>
    <message>
        <source>Export Current...</source>
        <translation>Exporter l&apos;actuel...</translation>
    </message>
    <message>
        <source>Delete a Preset...</source>
        <translation>Supprimer un préréglage...</translation>
    </message>
    <message>
        <source>Save Preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <source>The preset could not be saved.</source>
        <translation>Le préréglage n&apos;a pas pu être enregistré.</translation>
    </message>
    <message>
        <source>Import Preset</source>
        <translation>Importer un préréglage</translation>
    </message>
    <message>
        <source>The preset was imported, but it is for a different effect type.</source>
        <translation>Le préréglage a été importé, mais il concerne un autre type d&apos;effet.</translation>
    </message>
    <message>
        <source>My Effect</source>
        <translation>Mon effet</translation>
    </message>
    <message>
        <source>Export Preset</source>
        <translation>Exporter le préréglage</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Preset to delete:</source>
        <translation>Préréglage à supprimer :</translation>
    </message>
    <message>
        <source>Particle Presets (*.vkparticle)</source>
        <translation>Préréglages de particules (*.vkparticle)</translation>
    </message>
    <message>
        <source>The preset could not be deleted.</source>
        <translation>Le préréglage n&apos;a pas pu être supprimé.</translation>
    </message>
</context>
<context>
    <name>ParticlePresets</name>
    <message>
        <source>This file is not a Vellumkin particle preset.</source>
        <translation>Ce fichier n&apos;est pas un préréglage de particules Vellumkin.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>There is no such preset.</source>
        <translation>Ce préréglage n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>ParticleSceneFxWidget</name>
    <message>
        <source>Particles</source>
        <translation>Particules</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>Look &amp;&amp; Placement</source>
        <translation>Aspect &amp;&amp; placement</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Start color</source>
        <translation>Couleur de départ</translation>
    </message>
    <message>
        <source>End color</source>
        <translation>Couleur de fin</translation>
    </message>
    <message>
        <source>Sprite:</source>
        <translation>Sprite :</translation>
    </message>
    <message>
        <source>The image each particle draws</source>
        <translation>L&apos;image dessinée par chaque particule</translation>
    </message>
    <message>
        <source>Color (Shape)</source>
        <translation>Couleur (forme)</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Produit</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Fill the sprite&apos;s shape with the particle color</source>
        <translation>Remplir la forme du sprite avec la couleur de la particule</translation>
    </message>
    <message>
        <source>Multiply the sprite&apos;s own colors by the particle color</source>
        <translation>Multiplier les couleurs propres du sprite par la couleur de la particule</translation>
    </message>
    <message>
        <source>Keep the sprite&apos;s own colors; only opacity applies</source>
        <translation>Garder les couleurs propres du sprite ; seule l&apos;opacité s&apos;applique</translation>
    </message>
    <message>
        <source>Tint:</source>
        <translation>Teinte :</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Additive (Glow)</source>
        <translation>Addition (lueur)</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>Superposition claire</translation>
    </message>
    <message>
        <source>Blend:</source>
        <translation>Fusion :</translation>
    </message>
    <message>
        <source>Additive and Screen brighten what&apos;s behind: good for fire, sparks, and light</source>
        <translation>Addition et Superposition claire éclaircissent ce qui est derrière : idéal pour le feu, les étincelles et la lumière</translation>
    </message>
    <message>
        <source>Random Frame</source>
        <translation>Image aléatoire</translation>
    </message>
    <message>
        <source>Animate Over Life</source>
        <translation>Animer sur la durée de vie</translation>
    </message>
    <message>
        <source>Animate at FPS</source>
        <translation>Animer à une cadence fixe</translation>
    </message>
    <message>
        <source>Fixed Frame</source>
        <translation>Image fixe</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>How particles use a sprite sheet&apos;s frames</source>
        <translation>Comment les particules utilisent les images d&apos;une planche de sprites</translation>
    </message>
    <message>
        <source>Anim FPS:</source>
        <translation>Cadence anim. :</translation>
    </message>
    <message>
        <source>Frame #:</source>
        <translation>Image n° :</translation>
    </message>
    <message>
        <source>Streak Len:</source>
        <translation>Long. traînée :</translation>
    </message>
    <message>
        <source>Streak length as a multiple of particle size</source>
        <translation>Longueur de la traînée en multiple de la taille de la particule</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Start size</source>
        <translation>Taille de départ</translation>
    </message>
    <message>
        <source>End size</source>
        <translation>Taille de fin</translation>
    </message>
    <message>
        <source>Animate size</source>
        <translation>Animer la taille</translation>
    </message>
    <message>
        <source>Animate particle start and end size over time. Editing size then sets a key at the current frame.</source>
        <translation>Animer la taille de départ et de fin des particules dans le temps. Modifier la taille pose alors une clé sur l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Size Var:</source>
        <translation>Var. taille :</translation>
    </message>
    <message>
        <source>Color Var:</source>
        <translation>Var. couleur :</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>Start opacity</source>
        <translation>Opacité de départ</translation>
    </message>
    <message>
        <source>End opacity</source>
        <translation>Opacité de fin</translation>
    </message>
    <message>
        <source>Pick spawn position on the canvas</source>
        <translation>Choisir la position d&apos;émission sur le canevas</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position :</translation>
    </message>
    <message>
        <source>Spawn Area:</source>
        <translation>Zone d&apos;émission :</translation>
    </message>
    <message>
        <source>W</source>
        <translation>L</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>Animate area</source>
        <translation>Animer la zone</translation>
    </message>
    <message>
        <source>Animate the emitter&apos;s spawn width and height over time. Editing the area then sets a key at the current frame.</source>
        <translation>Animer la largeur et la hauteur de la zone d&apos;émission dans le temps. Modifier la zone pose alors une clé sur l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Timing &amp;&amp; Rendering</source>
        <translation>Timing &amp;&amp; rendu</translation>
    </message>
    <message>
        <source>Start frame</source>
        <translation>Image de début</translation>
    </message>
    <message>
        <source>End frame (-1 means the emitter runs forever)</source>
        <translation>Image de fin (-1 pour un émetteur sans fin)</translation>
    </message>
    <message>
        <source>Emit Rate:</source>
        <translation>Débit d&apos;émission :</translation>
    </message>
    <message>
        <source>Particles per frame</source>
        <translation>Particules par image</translation>
    </message>
    <message>
        <source>Burst Count:</source>
        <translation>Salve initiale :</translation>
    </message>
    <message>
        <source>Particles emitted in one initial burst</source>
        <translation>Particules émises en une seule salve initiale</translation>
    </message>
    <message>
        <source>Max Alive:</source>
        <translation>Max. en vie :</translation>
    </message>
    <message>
        <source>Perpetual:</source>
        <translation>Perpétuel :</translation>
    </message>
    <message>
        <source>Pre-Warm:</source>
        <translation>Préchauffage :</translation>
    </message>
    <message>
        <source>Frames simulated before the start so the effect begins already in progress</source>
        <translation>Images simulées avant le début pour que l&apos;effet soit déjà en cours au démarrage</translation>
    </message>
    <message>
        <source>Motion &amp;&amp; Forces</source>
        <translation>Mouvement &amp;&amp; forces</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Vitesse :</translation>
    </message>
    <message>
        <source>Minimum speed</source>
        <translation>Vitesse minimale</translation>
    </message>
    <message>
        <source>Maximum speed</source>
        <translation>Vitesse maximale</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>Direction :</translation>
    </message>
    <message>
        <source>Spread:</source>
        <translation>Dispersion :</translation>
    </message>
    <message>
        <source>Angular spread cone around the direction</source>
        <translation>Cône de dispersion angulaire autour de la direction</translation>
    </message>
    <message>
        <source>Life:</source>
        <translation>Durée de vie :</translation>
    </message>
    <message>
        <source>Minimum lifetime (frames)</source>
        <translation>Durée de vie minimale (images)</translation>
    </message>
    <message>
        <source>Maximum lifetime (frames)</source>
        <translation>Durée de vie maximale (images)</translation>
    </message>
    <message>
        <source>Gravity:</source>
        <translation>Gravité :</translation>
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
        <translation>Vent :</translation>
    </message>
    <message>
        <source>Drag:</source>
        <translation>Traînée :</translation>
    </message>
    <message>
        <source>Air resistance: particles ease toward a steady falling speed</source>
        <translation>Résistance de l&apos;air : les particules tendent vers une vitesse de chute constante</translation>
    </message>
    <message>
        <source>Turbulence:</source>
        <translation>Turbulence :</translation>
    </message>
    <message>
        <source>Turb Scale:</source>
        <translation>Échelle turb. :</translation>
    </message>
    <message>
        <source>Turbulence noise scale</source>
        <translation>Échelle du bruit de turbulence</translation>
    </message>
    <message>
        <source>Sway:</source>
        <translation>Balancement :</translation>
    </message>
    <message>
        <source>Side-to-side drift in pixels, like falling snow or leaves</source>
        <translation>Dérive latérale en pixels, comme la neige ou les feuilles qui tombent</translation>
    </message>
    <message>
        <source>Sway Speed:</source>
        <translation>Vitesse balanc. :</translation>
    </message>
    <message>
        <source>Sway cycles per frame</source>
        <translation>Cycles de balancement par image</translation>
    </message>
    <message>
        <source>Depth:</source>
        <translation>Profondeur :</translation>
    </message>
    <message>
        <source>Spreads particles between near and far: far ones are smaller, slower, and fainter</source>
        <translation>Répartit les particules entre proche et lointain : les lointaines sont plus petites, plus lentes et plus pâles</translation>
    </message>
    <message>
        <source>Rotation &amp;&amp; Stretch</source>
        <translation>Rotation &amp;&amp; étirement</translation>
    </message>
    <message>
        <source>Point along direction of travel</source>
        <translation>Orienter selon la direction du déplacement</translation>
    </message>
    <message>
        <source>Rotation:</source>
        <translation>Rotation :</translation>
    </message>
    <message>
        <source>Rotation Var:</source>
        <translation>Var. rotation :</translation>
    </message>
    <message>
        <source>Random starting rotation, in degrees either way</source>
        <translation>Rotation de départ aléatoire, en degrés dans les deux sens</translation>
    </message>
    <message>
        <source>Spin:</source>
        <translation>Vrille :</translation>
    </message>
    <message>
        <source>Minimum spin (degrees per frame)</source>
        <translation>Vrille minimale (degrés par image)</translation>
    </message>
    <message>
        <source>Maximum spin (degrees per frame)</source>
        <translation>Vrille maximale (degrés par image)</translation>
    </message>
    <message>
        <source>Speed Stretch:</source>
        <translation>Étirement vitesse :</translation>
    </message>
    <message>
        <source>Lengthens fast-moving particles (motion blur look)</source>
        <translation>Allonge les particules rapides (aspect flou de mouvement)</translation>
    </message>
    <message>
        <source>Over Life</source>
        <translation>Sur la durée de vie</translation>
    </message>
    <message>
        <source>How the value moves from its start to its end over each particle&apos;s life</source>
        <translation>Comment la valeur passe de son début à sa fin pendant la vie de chaque particule</translation>
    </message>
    <message>
        <source>Stretch:</source>
        <translation>Étirement :</translation>
    </message>
    <message>
        <source>Start width multiplier</source>
        <translation>Multiplicateur de largeur de départ</translation>
    </message>
    <message>
        <source>End width multiplier</source>
        <translation>Multiplicateur de largeur de fin</translation>
    </message>
    <message>
        <source>Stretch Curve:</source>
        <translation>Courbe d&apos;étirement :</translation>
    </message>
    <message>
        <source>Ground &amp;&amp; Splashes</source>
        <translation>Sol &amp;&amp; éclaboussures</translation>
    </message>
    <message>
        <source>Stop particles at a ground line</source>
        <translation>Arrêter les particules sur une ligne de sol</translation>
    </message>
    <message>
        <source>Ground Y:</source>
        <translation>Sol Y :</translation>
    </message>
    <message>
        <source>-1 is the top of the scene, 1 the bottom</source>
        <translation>-1 est le haut de la scène, 1 le bas</translation>
    </message>
    <message>
        <source>Splashes:</source>
        <translation>Éclaboussures :</translation>
    </message>
    <message>
        <source>Droplets thrown up where each particle lands</source>
        <translation>Gouttelettes projetées là où chaque particule atterrit</translation>
    </message>
    <message>
        <source>Splash Size:</source>
        <translation>Taille éclab. :</translation>
    </message>
    <message>
        <source>Cartoon Merge</source>
        <translation>Fusion cartoon</translation>
    </message>
    <message>
        <source>Merge into one shape with outline</source>
        <translation>Fusionner en une forme avec contour</translation>
    </message>
    <message>
        <source>Overlapping particles fuse into a solid, outlined blob: cartoon smoke and clouds</source>
        <translation>Les particules qui se chevauchent fusionnent en une masse pleine avec contour : fumée et nuages cartoon</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>Seuil :</translation>
    </message>
    <message>
        <source>Lower values make fatter, more joined shapes</source>
        <translation>Des valeurs plus basses donnent des formes plus grosses et plus jointes</translation>
    </message>
    <message>
        <source>Edge Softness:</source>
        <translation>Douceur des bords :</translation>
    </message>
    <message>
        <source>Outline:</source>
        <translation>Contour :</translation>
    </message>
    <message>
        <source>Outline width in pixels</source>
        <translation>Épaisseur du contour en pixels</translation>
    </message>
    <message>
        <source>Outline Color:</source>
        <translation>Couleur du contour :</translation>
    </message>
    <message>
        <source>Shade:</source>
        <translation>Ombrage :</translation>
    </message>
    <message>
        <source>Darkens the side away from the light for a cel-shaded look</source>
        <translation>Assombrit le côté opposé à la lumière pour un aspect cel-shading</translation>
    </message>
    <message>
        <source>Shade Offset:</source>
        <translation>Décalage ombrage :</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteCombo</name>
    <message>
        <source>%1 (in project)</source>
        <translation>%1 (dans le projet)</translation>
    </message>
    <message>
        <source>(Missing sprite)</source>
        <translation>(Sprite manquant)</translation>
    </message>
    <message>
        <source>Import Image...</source>
        <translation>Importer une image...</translation>
    </message>
    <message>
        <source>Delete From My Sprites...</source>
        <translation>Supprimer de Mes sprites...</translation>
    </message>
    <message>
        <source>Save To My Sprites</source>
        <translation>Enregistrer dans Mes sprites</translation>
    </message>
    <message>
        <source>Delete Sprite</source>
        <translation>Supprimer le sprite</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from your sprites? Effects using it in other projects keep their embedded copy once those projects are saved.</source>
        <translation>Supprimer « %1 » de vos sprites ? Les effets qui l&apos;utilisent dans d&apos;autres projets gardent leur copie intégrée une fois ces projets enregistrés.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be deleted from My Sprites: its file could not be removed.</source>
        <translation>« %1 » n&apos;a pas pu être supprimé de Mes sprites : son fichier n&apos;a pas pu être retiré.</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>Le sprite n&apos;a pas pu être enregistré dans Mes sprites.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSpriteImportDialog</name>
    <message>
        <source>Import Particle Sprite</source>
        <translation>Importer un sprite de particule</translation>
    </message>
    <message>
        <source>Choose Image...</source>
        <translation>Choisir une image...</translation>
    </message>
    <message>
        <source>No image selected</source>
        <translation>Aucune image sélectionnée</translation>
    </message>
    <message>
        <source>PNG with transparency works best</source>
        <translation>Un PNG avec transparence donne les meilleurs résultats</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Columns and rows when the image is a sheet of several sprites</source>
        <translation>Colonnes et lignes quand l&apos;image est une planche de plusieurs sprites</translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation>Grille :</translation>
    </message>
    <message>
        <source>How many cells of the grid are used (for sheets with empty cells at the end)</source>
        <translation>Nombre de cases de la grille utilisées (pour les planches avec des cases vides à la fin)</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Frames are an animation (flipbook)</source>
        <translation>Les images forment une animation (flipbook)</translation>
    </message>
    <message>
        <source>Off: each particle picks a random frame. On: frames play in order.</source>
        <translation>Désactivé : chaque particule choisit une image au hasard. Activé : les images sont lues dans l&apos;ordre.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Choose Sprite Image</source>
        <translation>Choisir l&apos;image du sprite</translation>
    </message>
    <message>
        <source>Images (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</source>
        <translation>Images (*.png *.webp *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)</translation>
    </message>
    <message>
        <source>That image could not be opened.</source>
        <translation>Cette image n&apos;a pas pu être ouverte.</translation>
    </message>
    <message>
        <source>My Sprite</source>
        <translation>Mon sprite</translation>
    </message>
    <message>
        <source>The sprite could not be saved to My Sprites.

%1</source>
        <translation>Le sprite n&apos;a pas pu être enregistré dans Mes sprites.

%1</translation>
    </message>
</context>
<context>
    <name>ParticleSprites</name>
    <message>
        <source>The sprite set has no picture.</source>
        <translation>Le jeu de sprites n&apos;a pas d&apos;image.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n&apos;a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>The sprite set is not loaded.</source>
        <translation>Le jeu de sprites n&apos;est pas chargé.</translation>
    </message>
</context>
<context>
    <name>PhysicsExplosionWidget</name>
    <message>
        <source>Remove explosion</source>
        <translation>Retirer l&apos;explosion</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Blast position on the scene</source>
        <translation>Position de l&apos;explosion dans la scène</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Puissance</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Rayon</translation>
    </message>
    <message>
        <source>Full-strength blast radius relative to scene size.</source>
        <translation>Rayon de l&apos;explosion à pleine puissance, relatif à la taille de la scène.</translation>
    </message>
    <message>
        <source>Cutoff</source>
        <translation>Limite</translation>
    </message>
    <message>
        <source>Soft falloff distance beyond the radius.</source>
        <translation>Distance d&apos;atténuation progressive au-delà du rayon.</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Timeline frame when the explosion triggers</source>
        <translation>Image de la timeline où l&apos;explosion se déclenche</translation>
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
        <translation>Aperçu de la physique</translation>
    </message>
    <message>
        <source>Preview bakes simulated frames into a temporary timeline state.
Apply keeps it; Cancel restores the original scene.</source>
        <translation>L&apos;aperçu fige les images simulées dans un état temporaire de la timeline.
Appliquer le conserve ; Annuler restaure la scène d&apos;origine.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>First Frame</source>
        <translation>Première image</translation>
    </message>
    <message>
        <source>Last Frame</source>
        <translation>Dernière image</translation>
    </message>
    <message>
        <source>Play/Pause</source>
        <translation>Lecture/pause</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Simulating physics frames…</source>
        <translation>Simulation des images de physique…</translation>
    </message>
    <message>
        <source>The preview stopped before its end.</source>
        <translation>L&apos;aperçu s&apos;est arrêté avant la fin.</translation>
    </message>
</context>
<context>
    <name>PixelateFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Pixeliser</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Taille des blocs</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alpha net</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Chaque bloc est entièrement opaque ou masqué — aucun pixel semi-transparent.</translation>
    </message>
</context>
<context>
    <name>PixelateSceneFxWidget</name>
    <message>
        <source>Pixelate</source>
        <translation>Pixeliser</translation>
    </message>
    <message>
        <source>Block Size</source>
        <translation>Taille des blocs</translation>
    </message>
    <message>
        <source>Hard Alpha</source>
        <translation>Alpha net</translation>
    </message>
    <message>
        <source>Each block is fully opaque or hidden — no semi-transparent pixels.</source>
        <translation>Chaque bloc est entièrement opaque ou masqué — aucun pixel semi-transparent.</translation>
    </message>
</context>
<context>
    <name>ProjectSave</name>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 est un dossier.</translation>
    </message>
    <message>
        <source>No temporary file can be created in the folder %1 (%2).</source>
        <translation>Impossible de créer un fichier temporaire dans le dossier %1 (%2).</translation>
    </message>
    <message>
        <source>The file could not be written in the folder %1 (%2).</source>
        <translation>Le fichier n&apos;a pas pu être écrit dans le dossier %1 (%2).</translation>
    </message>
    <message>
        <source>The file could not replace %1 (%2).</source>
        <translation>Le fichier n&apos;a pas pu remplacer %1 (%2).</translation>
    </message>
    <message>
        <source>The stop-motion and motion-path sections could not be written.</source>
        <translation>Les sections stop motion et trajectoires n&apos;ont pas pu être écrites.</translation>
    </message>
    <message>
        <source>The scene document could not be written.</source>
        <translation>Le document de la scène n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>The scene is too large to be saved: its document of %1 MB is more than a project file can hold.</source>
        <translation>La scène est trop volumineuse pour être enregistrée : son document de %1 Mo dépasse ce qu&apos;un fichier de projet peut contenir.</translation>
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
        <translation>Ancêtre</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Sélection…</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Move the figure on the stage to test these settings. Does not change keys. Escape turns it off.</source>
        <translation>Déplacez la figure sur la scène pour tester ces réglages. Ne modifie pas les clés. Échap le désactive.</translation>
    </message>
    <message>
        <source>Look</source>
        <translation>Regard</translation>
    </message>
    <message>
        <source>Index: Next</source>
        <translation>Index : suivant</translation>
    </message>
    <message>
        <source>Index: %1</source>
        <translation>Index : %1</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message numerus="yes">
        <source>%n more…</source>
        <translation>
            <numerusform>%n de plus…</numerusform>
            <numerusform>%n de plus…</numerusform>
        </translation>
    </message>
    <message>
        <source>Morphs</source>
        <translation>Morphs</translation>
    </message>
    <message>
        <source>Thickness: </source>
        <translation>Épaisseur : </translation>
    </message>
    <message>
        <source>Opacity: </source>
        <translation>Opacité : </translation>
    </message>
    <message>
        <source>Scale:</source>
        <translation>Échelle :</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Longueur :</translation>
    </message>
    <message>
        <source>Adjust Handles</source>
        <translation>Ajuster les poignées</translation>
    </message>
    <message>
        <source>Flip V</source>
        <translation>Retourner V</translation>
    </message>
    <message>
        <source>Flip H</source>
        <translation>Retourner H</translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Couleur : </translation>
    </message>
    <message>
        <source>Open the figure color popup.</source>
        <translation>Ouvrir le sélecteur de couleur de la figure.</translation>
    </message>
    <message>
        <source>Figure color</source>
        <translation>Couleur de la figure</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Choose Image</source>
        <translation>Choisir une image</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Open the scene background color popup.</source>
        <translation>Ouvrir le sélecteur de couleur de fond de la scène.</translation>
    </message>
    <message>
        <source>Scene color</source>
        <translation>Couleur de la scène</translation>
    </message>
    <message>
        <source>Segment Color</source>
        <translation>Couleur du segment</translation>
    </message>
    <message>
        <source>Change Sement Color (E)</source>
        <translation>Changer la couleur du segment (E)</translation>
    </message>
    <message>
        <source>Open the segment color popup.</source>
        <translation>Ouvrir le sélecteur de couleur du segment.</translation>
    </message>
    <message>
        <source>Segment color</source>
        <translation>Couleur du segment</translation>
    </message>
    <message>
        <source>Gradient</source>
        <translation>Dégradé</translation>
    </message>
    <message>
        <source>Set Gradient Color (Shift+E)</source>
        <translation>Définir la couleur du dégradé (Maj+E)</translation>
    </message>
    <message>
        <source>Open the polyfill color popup.</source>
        <translation>Ouvrir le sélecteur de couleur du remplissage polygonal.</translation>
    </message>
    <message>
        <source>Polyfill color</source>
        <translation>Couleur du remplissage polygonal</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Tweening</source>
        <translation>Interpolation</translation>
    </message>
    <message>
        <source>Add Frames: </source>
        <translation>Ajout d&apos;images : </translation>
    </message>
    <message>
        <source>Interpolation: </source>
        <translation>Interpolation : </translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Rempli</translation>
    </message>
    <message>
        <source>Filled (P)</source>
        <translation>Rempli (P)</translation>
    </message>
    <message>
        <source>Fill Color: </source>
        <translation>Couleur de remplissage : </translation>
    </message>
    <message>
        <source>Open the fill color popup.</source>
        <translation>Ouvrir le sélecteur de couleur de remplissage.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Couleur de remplissage</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Fermé</translation>
    </message>
    <message>
        <source>Close stroke along the ink ribbon</source>
        <translation>Fermer le trait le long du ruban d&apos;encre</translation>
    </message>
    <message>
        <source>Stroke corner join style</source>
        <translation>Style de jointure des angles du trait</translation>
    </message>
    <message>
        <source>Stroke corner join</source>
        <translation>Jointure des angles</translation>
    </message>
    <message>
        <source>Round, square, or flat line end cap</source>
        <translation>Extrémité de ligne ronde, carrée ou plate</translation>
    </message>
    <message>
        <source>Segment end cap</source>
        <translation>Extrémité du segment</translation>
    </message>
    <message>
        <source>Index: </source>
        <translation>Index : </translation>
    </message>
    <message>
        <source>0 is Next. 1 is the first frame. Q and W still step through frames.</source>
        <translation>0 signifie Suivant. 1 est la première image. Q et W parcourent toujours les images.</translation>
    </message>
    <message>
        <source>Blend frames</source>
        <translation>Fondre les images</translation>
    </message>
    <message>
        <source>Deform between this clip&apos;s pinned frames using the key&apos;s tween. Hold tweens stay on the first frame.</source>
        <translation>Déformer entre les images épinglées de ce clip avec l&apos;interpolation de la clé. Les interpolations maintenues restent sur la première image.</translation>
    </message>
    <message>
        <source>Line bend style</source>
        <translation>Style de courbure de la ligne</translation>
    </message>
    <message>
        <source>Draw Order: </source>
        <translation>Ordre de dessin : </translation>
    </message>
    <message>
        <source>Pose</source>
        <translation>Pose</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Statique</translation>
    </message>
    <message>
        <source>Set Segment Static (O)</source>
        <translation>Rendre le segment statique (O)</translation>
    </message>
    <message>
        <source>Smart</source>
        <translation>Intelligent</translation>
    </message>
    <message>
        <source>Anchor</source>
        <translation>Ancrage</translation>
    </message>
    <message>
        <source>Set Segment as IK Anchor (Alt + A)</source>
        <translation>Définir le segment comme ancrage IK (Alt + A)</translation>
    </message>
    <message>
        <source>Fixed Angle</source>
        <translation>Angle fixe</translation>
    </message>
    <message>
        <source>Keep angle during IK</source>
        <translation>Garder l&apos;angle pendant l&apos;IK</translation>
    </message>
    <message>
        <source>Don&apos;t Rotate Children</source>
        <translation>Ne pas pivoter les enfants</translation>
    </message>
    <message>
        <source>Children keep their orientation</source>
        <translation>Les enfants gardent leur orientation</translation>
    </message>
    <message>
        <source>Look target</source>
        <translation>Cible du regard</translation>
    </message>
    <message>
        <source>This helper moves when the clip&apos;s look pad is dragged. Put it on the zero-thickness bone that parents the pupil.</source>
        <translation>Cet assistant bouge quand on fait glisser le pavé de regard du clip. Placez-le sur l&apos;os d&apos;épaisseur nulle parent de la pupille.</translation>
    </message>
    <message>
        <source>Deform</source>
        <translation>Déformer</translation>
    </message>
    <message>
        <source>Start: </source>
        <translation>Début : </translation>
    </message>
    <message>
        <source>Middle: </source>
        <translation>Milieu : </translation>
    </message>
    <message>
        <source>End: </source>
        <translation>Fin : </translation>
    </message>
    <message>
        <source>Squash and Stretch</source>
        <translation>Compression et étirement</translation>
    </message>
    <message>
        <source>Rubber</source>
        <translation>Élastique</translation>
    </message>
    <message>
        <source>Rubber Bend: </source>
        <translation>Flexion élastique : </translation>
    </message>
    <message>
        <source>Clipping</source>
        <translation>Découpage</translation>
    </message>
    <message>
        <source>Clip to Segment</source>
        <translation>Découper selon un segment</translation>
    </message>
    <message>
        <source>Clip this segment to a another. Ancestor uses the nearest Clip Region. A chosen segment uses that shape, including a sibling.</source>
        <translation>Découper ce segment selon un autre. Ancêtre utilise la région de découpe la plus proche. Un segment choisi utilise sa forme, même s&apos;il est frère.</translation>
    </message>
    <message>
        <source>Ancestor follows the nearest Clip Region up the chain. Choose a segment to clip to that shape instead.</source>
        <translation>Ancêtre suit la région de découpe la plus proche en remontant la chaîne. Choisissez un segment pour découper selon sa forme.</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Cliquez sur un segment de la figure.</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Cible :</translation>
    </message>
    <message>
        <source>Draw Over</source>
        <translation>Dessiner par-dessus</translation>
    </message>
    <message>
        <source>Paint over this clip&apos;s clipped children</source>
        <translation>Peindre par-dessus les enfants découpés de ce clip</translation>
    </message>
    <message>
        <source>Ignore Fill Only</source>
        <translation>Ignorer Remplissage seul</translation>
    </message>
    <message>
        <source>Draw over this clip region&apos;s outline. Fill only keeps that outline on top of other clipped segments.</source>
        <translation>Dessiner par-dessus le contour de cette région de découpe. Remplissage seul garde ce contour au-dessus des autres segments découpés.</translation>
    </message>
    <message>
        <source>Clip Region</source>
        <translation>Région de découpe</translation>
    </message>
    <message>
        <source>Use this segment&apos;s geometry to clip descendants that have &apos;Clip to Parent&apos; enabled</source>
        <translation>Utiliser la géométrie de ce segment pour découper les descendants qui ont « Découper selon le parent » activé</translation>
    </message>
    <message>
        <source>Mask only</source>
        <translation>Masque seul</translation>
    </message>
    <message>
        <source>Keep this Clip Region as a window and don&apos;t draw it</source>
        <translation>Garder cette région de découpe comme fenêtre sans la dessiner</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>Complet</translation>
    </message>
    <message>
        <source>Fill only</source>
        <translation>Remplissage seul</translation>
    </message>
    <message>
        <source>Clip mask mode</source>
        <translation>Mode du masque de découpe</translation>
    </message>
    <message>
        <source>Full: clip to fill and outline (children may cover the outline).</source>
        <translation>Complet : découper selon le remplissage et le contour (les enfants peuvent couvrir le contour).</translation>
    </message>
    <message>
        <source>Fill only: clip to the fill interior and keep the outline on top of clipped children.</source>
        <translation>Remplissage seul : découper selon l&apos;intérieur du remplissage et garder le contour au-dessus des enfants découpés.</translation>
    </message>
    <message>
        <source>Clip Mask:</source>
        <translation>Masque :</translation>
    </message>
    <message>
        <source>Dynamics</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Secondary motion from the rest of the figure. Enable on each bone in a ponytail, tail, or grass chain.</source>
        <translation>Mouvement secondaire provenant du reste de la figure. Activez-le sur chaque os d&apos;une queue de cheval, d&apos;une queue ou d&apos;une chaîne d&apos;herbe.</translation>
    </message>
    <message>
        <source>How planted the bone is. Higher stays with the pose; lower flops more.</source>
        <translation>Ancrage de l&apos;os. Plus haut, il reste avec la pose ; plus bas, il ballotte davantage.</translation>
    </message>
    <message>
        <source>How strongly it pulls back to the posed angle.</source>
        <translation>Force de rappel vers l&apos;angle de la pose.</translation>
    </message>
    <message>
        <source>Weight: </source>
        <translation>Poids : </translation>
    </message>
    <message>
        <source>Tension: </source>
        <translation>Tension : </translation>
    </message>
    <message>
        <source>Damping: </source>
        <translation>Amortissement : </translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Aperçu en direct</translation>
    </message>
    <message>
        <source>Outline</source>
        <translation>Contour</translation>
    </message>
    <message>
        <source>Open the polyfill outline color popup.</source>
        <translation>Ouvrir le sélecteur de couleur du contour du remplissage polygonal.</translation>
    </message>
    <message>
        <source>Polyfill outline color</source>
        <translation>Couleur du contour du remplissage polygonal</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Épaisseur : </translation>
    </message>
    <message>
        <source>Open the outline color popup.</source>
        <translation>Ouvrir le sélecteur de couleur du contour.</translation>
    </message>
    <message>
        <source>Outline color</source>
        <translation>Couleur du contour</translation>
    </message>
    <message>
        <source>Sketch and Boil</source>
        <translation>Esquisse et frémissement</translation>
    </message>
    <message>
        <source>Boil</source>
        <translation>Frémissement</translation>
    </message>
    <message>
        <source>Boil pose hold frame count</source>
        <translation>Images tenues par pose</translation>
    </message>
    <message>
        <source>Hold:</source>
        <translation>Tenue :</translation>
    </message>
    <message>
        <source>Amount: </source>
        <translation>Quantité : </translation>
    </message>
    <message>
        <source>Open the Morphs panel</source>
        <translation>Ouvrir le panneau Morphs</translation>
    </message>
    <message>
        <source>Point the pupil. The pad matches the eye. Up looks up.</source>
        <translation>Orienter la pupille. Le pavé correspond à l&apos;œil. Vers le haut, elle regarde en haut.</translation>
    </message>
    <message>
        <source>Open the Morphs panel to reach the rest</source>
        <translation>Ouvrir le panneau Morphs pour accéder aux autres</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>Angle:</source>
        <translation>Angle :</translation>
    </message>
    <message>
        <source>Set selected figure X position</source>
        <translation>Définir la position X de la figure sélectionnée</translation>
    </message>
    <message>
        <source>X position</source>
        <translation>Position X</translation>
    </message>
    <message>
        <source>Set selected figure Y position</source>
        <translation>Définir la position Y de la figure sélectionnée</translation>
    </message>
    <message>
        <source>Y position</source>
        <translation>Position Y</translation>
    </message>
    <message>
        <source>Set selected segment length</source>
        <translation>Définir la longueur du segment sélectionné</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Longueur</translation>
    </message>
    <message>
        <source>Set selected segment angle</source>
        <translation>Définir l&apos;angle du segment sélectionné</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Morph Panel</source>
        <translation>Panneau Morphs</translation>
    </message>
    <message>
        <source>Shapes this drawing can blend into — the poses rigging can&apos;t reach</source>
        <translation>Formes vers lesquelles ce dessin peut se fondre — les poses que le rig ne peut atteindre</translation>
    </message>
    <message>
        <source>Show scene context</source>
        <translation>Afficher le contexte de la scène</translation>
    </message>
    <message>
        <source>Dim parent scene while editing clip</source>
        <translation>Atténuer la scène parente pendant l&apos;édition du clip</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité :</translation>
    </message>
    <message>
        <source>Scene context opacity</source>
        <translation>Opacité du contexte de la scène</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Propriétés</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>FX</source>
        <translation>FX</translation>
    </message>
    <message>
        <source>Physics</source>
        <translation>Physique</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Properties panel</source>
        <translation>Panneau Propriétés</translation>
    </message>
    <message>
        <source>Property editors for the current frame, figure, segment, text, and effects.</source>
        <translation>Éditeurs de propriétés pour l&apos;image, la figure, le segment, le texte et les effets actuels.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>Calque</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Vent</translation>
    </message>
    <message>
        <source>Scene, layer, or wind</source>
        <translation>Scène, calque ou vent</translation>
    </message>
    <message>
        <source>Stack blend:</source>
        <translation>Fusion de pile :</translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Trait : </translation>
    </message>
    <message>
        <source>In Place</source>
        <translation>Sur place</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>In place or insert physics frames</source>
        <translation>Images de physique sur place ou insérées</translation>
    </message>
    <message>
        <source>Physics mode</source>
        <translation>Mode de physique</translation>
    </message>
    <message>
        <source>Frames:</source>
        <translation>Images :</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Run physics preview</source>
        <translation>Lancer l&apos;aperçu de la physique</translation>
    </message>
    <message>
        <source>Live physics</source>
        <translation>Physique en direct</translation>
    </message>
    <message>
        <source>Live physics overlay on timeline</source>
        <translation>Superposition de la physique en direct sur la timeline</translation>
    </message>
    <message>
        <source>Bake</source>
        <translation>Figer</translation>
    </message>
    <message>
        <source>Bake live physics or preview insert</source>
        <translation>Figer la physique en direct ou l&apos;insertion d&apos;aperçu</translation>
    </message>
    <message>
        <source>Entire scene</source>
        <translation>Toute la scène</translation>
    </message>
    <message>
        <source>Simulate entire scene timeline</source>
        <translation>Simuler toute la timeline de la scène</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Collide with world bounds</source>
        <translation>Collision avec les limites du monde</translation>
    </message>
    <message>
        <source>Collide with canvas bounds</source>
        <translation>Collision avec les limites du canevas</translation>
    </message>
    <message>
        <source>Gravity</source>
        <translation>Gravité</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Gravity direction in degrees (90 = down).</source>
        <translation>Direction de la gravité en degrés (90 = vers le bas).</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Scene gravity strength (1 = default)</source>
        <translation>Intensité de la gravité de la scène (1 = par défaut)</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivée</translation>
    </message>
    <message>
        <source>Enable physics for this figure</source>
        <translation>Activer la physique pour cette figure</translation>
    </message>
    <message>
        <source>Body type:</source>
        <translation>Corps :</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamique</translation>
    </message>
    <message>
        <source>Kinematic</source>
        <translation>Cinématique</translation>
    </message>
    <message>
        <source>Bounce</source>
        <translation>Rebond</translation>
    </message>
    <message>
        <source>Bounciness (restitution). Increase this to get higher rebounds.</source>
        <translation>Élasticité (restitution). Augmentez-la pour des rebonds plus hauts.</translation>
    </message>
    <message>
        <source>Main bounce control.</source>
        <translation>Réglage principal du rebond.</translation>
    </message>
    <message>
        <source>Friction</source>
        <translation>Friction</translation>
    </message>
    <message>
        <source>Surface friction, 0–1.</source>
        <translation>Friction de surface, 0–1.</translation>
    </message>
    <message>
        <source>Weight</source>
        <translation>Poids</translation>
    </message>
    <message>
        <source>Figure density (affects mass)</source>
        <translation>Densité de la figure (influe sur la masse)</translation>
    </message>
    <message>
        <source>Ragdoll</source>
        <translation>Ragdoll</translation>
    </message>
    <message>
        <source>Ragdoll amount (divided figure with joints), 0–100.</source>
        <translation>Degré de ragdoll (figure divisée avec articulations), 0–100.</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Marge</translation>
    </message>
    <message>
        <source>Adjust collision bounds padding</source>
        <translation>Ajuster la marge des limites de collision</translation>
    </message>
    <message>
        <source>Air Drag</source>
        <translation>Frein air</translation>
    </message>
    <message>
        <source>Linear damping (air resistance).</source>
        <translation>Amortissement linéaire (résistance de l&apos;air).</translation>
    </message>
    <message>
        <source>Spin Drag</source>
        <translation>Frein rot.</translation>
    </message>
    <message>
        <source>Angular damping (spin resistance).</source>
        <translation>Amortissement angulaire (résistance à la rotation).</translation>
    </message>
    <message>
        <source>Figure gravity scale (0 = none)</source>
        <translation>Échelle de gravité de la figure (0 = aucune)</translation>
    </message>
    <message>
        <source>Lock rotation</source>
        <translation>Verrouiller la rotation</translation>
    </message>
    <message>
        <source>Pinned (hinged at origin)</source>
        <translation>Épinglé (pivot à l&apos;origine)</translation>
    </message>
    <message>
        <source>Sleep until touched</source>
        <translation>En veille jusqu&apos;au contact</translation>
    </message>
    <message>
        <source>Allow figure to sleep at rest</source>
        <translation>Permettre à la figure de se mettre en veille au repos</translation>
    </message>
    <message>
        <source>Motor</source>
        <translation>Moteur</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>Motor speed in degrees per second.</source>
        <translation>Vitesse du moteur en degrés par seconde.</translation>
    </message>
    <message>
        <source>Torque</source>
        <translation>Couple</translation>
    </message>
    <message>
        <source>Initial State</source>
        <translation>État initial</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Vitesse X</translation>
    </message>
    <message>
        <source>Starting horizontal speed in pixels per second.</source>
        <translation>Vitesse horizontale de départ en pixels par seconde.</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Vitesse Y</translation>
    </message>
    <message>
        <source>Starting vertical speed in pixels per second.</source>
        <translation>Vitesse verticale de départ en pixels par seconde.</translation>
    </message>
    <message>
        <source>Spin</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Starting spin in degrees per second.</source>
        <translation>Rotation de départ en degrés par seconde.</translation>
    </message>
    <message>
        <source>Explosions</source>
        <translation>Explosions</translation>
    </message>
    <message>
        <source>Add explosion</source>
        <translation>Ajouter une explosion</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Factor: </source>
        <translation>Facteur : </translation>
    </message>
    <message>
        <source>This particle system was created at frame %1. Removing it now deletes the entire system, not just its effect at the current frame.

To stop new particles from spawning here without deleting the system, set its &quot;End Frame&quot; property instead.

Remove the entire particle system anyway?</source>
        <translation>Ce système de particules a été créé à l&apos;image %1. Le retirer maintenant supprime tout le système, pas seulement son effet à l&apos;image actuelle.

Pour empêcher l&apos;apparition de nouvelles particules ici sans supprimer le système, définissez plutôt sa propriété « Image de fin ».

Retirer quand même tout le système de particules ?</translation>
    </message>
    <message>
        <source>Remove Particle System</source>
        <translation>Retirer le système de particules</translation>
    </message>
    <message>
        <source>Wind Dynamics</source>
        <translation>Dynamique du vent</translation>
    </message>
    <message>
        <source>Scene wind for bones with Dynamics enabled. Does not affect rigid-body physics.</source>
        <translation>Vent de la scène pour les os dont la dynamique est activée. N&apos;affecte pas la physique des corps rigides.</translation>
    </message>
    <message>
        <source>Base wind direction (0 = right, 90 = down). Turbulence wanders around this.</source>
        <translation>Direction de base du vent (0 = droite, 90 = bas). La turbulence varie autour de celle-ci.</translation>
    </message>
    <message>
        <source>How hard the wind blows. Dynamic bones lean into this; 0 is off.</source>
        <translation>Force du vent. Les os dynamiques s&apos;y penchent ; 0 le désactive.</translation>
    </message>
    <message>
        <source>Turbulence</source>
        <translation>Turbulence</translation>
    </message>
    <message>
        <source>How much the wind gusts and wanders around the set direction.</source>
        <translation>Importance des rafales et des variations du vent autour de la direction définie.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Custom Label</source>
        <translation>Libellé personnalisé</translation>
    </message>
    <message>
        <source>No sound selected</source>
        <translation>Aucun son sélectionné</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Tonalité</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Écho</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Temps</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Retour</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mélange</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Réverbération</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Decay</source>
        <translation>Déclin</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Beneath</source>
        <translation>Dessous</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Dessus</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vertical Flipped</source>
        <translation>Vertical inversé</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Horizontal Flipped</source>
        <translation>Horizontal inversé</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Radial Flipped</source>
        <translation>Radial inversé</translation>
    </message>
    <message>
        <source>Bake writes what live physics shows: switch on Live physics first</source>
        <translation>Figer écrit ce que montre la physique en direct : activez d&apos;abord Physique en direct</translation>
    </message>
</context>
<context>
    <name>PsdFrameGroupDialog</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Import drawings</source>
        <translation>Importer des dessins</translation>
    </message>
    <message>
        <source>A set of drawings can become frames of one clip, so a mouth or an eye can change shape without jumping.</source>
        <translation>Un ensemble de dessins peut devenir les images d&apos;un même clip, pour qu&apos;une bouche ou un œil change de forme sans sauter.</translation>
    </message>
    <message>
        <source>1 drawing</source>
        <translation>1 dessin</translation>
    </message>
    <message>
        <source>%1 drawings</source>
        <translation>%1 dessins</translation>
    </message>
    <message>
        <source>%1, folder is hidden</source>
        <translation>%1, dossier masqué</translation>
    </message>
    <message>
        <source>As frames</source>
        <translation>En images</translation>
    </message>
    <message>
        <source>As parts</source>
        <translation>En parties</translation>
    </message>
    <message>
        <source>Also in this file</source>
        <translation>Aussi dans ce fichier</translation>
    </message>
    <message>
        <source>These have nothing to decide. Each one comes in as its own clip.</source>
        <translation>Rien à décider pour ceux-ci. Chacun arrive comme son propre clip.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>One clip, in this order. Drag to reorder.</source>
        <translation>Un seul clip, dans cet ordre. Glissez pour réordonner.</translation>
    </message>
    <message>
        <source>Each visible drawing becomes its own clip.</source>
        <translation>Chaque dessin visible devient son propre clip.</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Masqué</translation>
    </message>
    <message>
        <source>Left out</source>
        <translation>Exclu</translation>
    </message>
    <message>
        <source>%1 (%2 frames)</source>
        <translation>%1 (%2 images)</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1. 1 other drawing stays separate.</source>
        <translation>%1. 1 autre dessin reste séparé.</translation>
    </message>
    <message>
        <source>%1. %2 other drawings stay separate.</source>
        <translation>%1. %2 autres dessins restent séparés.</translation>
    </message>
    <message>
        <source>Nothing visible will be imported. Hidden drawings stay out unless their folder is set to frames.</source>
        <translation>Rien de visible ne sera importé. Les dessins masqués restent exclus sauf si leur dossier est réglé en images.</translation>
    </message>
    <message>
        <source>The drawing comes in as its own clip.</source>
        <translation>Le dessin arrive comme son propre clip.</translation>
    </message>
    <message>
        <source>All %1 drawings come in as their own clips.</source>
        <translation>Les %1 dessins arrivent chacun comme leur propre clip.</translation>
    </message>
</context>
<context>
    <name>PsdImport</name>
    <message>
        <source>The Photoshop file could not be opened.</source>
        <translation>Le fichier Photoshop n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>The Photoshop file could not be read.</source>
        <translation>Le fichier Photoshop n&apos;a pas pu être lu.</translation>
    </message>
    <message>
        <source>This Photoshop file uses a color mode Vellumkin cannot import.
Supported modes are RGB and grayscale, at 8, 16, or 32 bits.</source>
        <translation>Ce fichier Photoshop utilise un mode colorimétrique que Vellumkin ne peut pas importer.
Les modes pris en charge sont RVB et niveaux de gris, en 8, 16 ou 32 bits.</translation>
    </message>
    <message>
        <source>This Photoshop file has no visible image layers to import.</source>
        <translation>Ce fichier Photoshop n&apos;a aucun calque d&apos;image visible à importer.</translation>
    </message>
    <message>
        <source>The Photoshop file is damaged: none of its layers could be read.</source>
        <translation>Le fichier Photoshop est endommagé : aucun de ses calques n&apos;a pu être lu.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation>Quantité :</translation>
    </message>
    <message>
        <source>Add Blank Frames</source>
        <translation>Ajouter des images vides</translation>
    </message>
    <message>
        <source>Brush %1</source>
        <translation>Pinceau %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Ink</source>
        <translation>Encre</translation>
    </message>
    <message>
        <source>red</source>
        <translation>rouge</translation>
    </message>
    <message>
        <source>orange</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>yellow</source>
        <translation>jaune</translation>
    </message>
    <message>
        <source>lime</source>
        <translation>vert citron</translation>
    </message>
    <message>
        <source>green</source>
        <translation>vert</translation>
    </message>
    <message>
        <source>teal</source>
        <translation>bleu canard</translation>
    </message>
    <message>
        <source>cyan</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>blue</source>
        <translation>bleu</translation>
    </message>
    <message>
        <source>purple</source>
        <translation>violet</translation>
    </message>
    <message>
        <source>magenta</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>pink</source>
        <translation>rose</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Light gray</source>
        <translation>Gris clair</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Dark gray</source>
        <translation>Gris foncé</translation>
    </message>
    <message>
        <source>Near black</source>
        <translation>Presque noir</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>brown</source>
        <translation>marron</translation>
    </message>
    <message>
        <source>light %1</source>
        <translation>%1 clair</translation>
    </message>
    <message>
        <source>dark %1</source>
        <translation>%1 foncé</translation>
    </message>
    <message>
        <source>%1 gradient</source>
        <translation>%1 (dégradé)</translation>
    </message>
    <message>
        <source>This will affect any segments that use this image id across all frames.
Do you want to continue?</source>
        <translation>Cela affectera tous les segments qui utilisent cet identifiant d&apos;image, sur toutes les images.
Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>These files could not be added as pictures:
%1</source>
        <translation>Ces fichiers n&apos;ont pas pu être ajoutés comme images :
%1</translation>
    </message>
    <message>
        <source>No files chosen.</source>
        <translation>Aucun fichier choisi.</translation>
    </message>
    <message>
        <source>This action has no motion to place.</source>
        <translation>Cette action n&apos;a aucun mouvement à placer.</translation>
    </message>
    <message>
        <source>Stop the timeline recording before placing an action.</source>
        <translation>Arrêtez l&apos;enregistrement de la timeline avant de placer une action.</translation>
    </message>
    <message>
        <source>Stop playback before placing an action.</source>
        <translation>Arrêtez la lecture avant de placer une action.</translation>
    </message>
    <message>
        <source>There is no layer to draw on.</source>
        <translation>Aucun calque sur lequel dessiner.</translation>
    </message>
    <message>
        <source>This layer is locked.</source>
        <translation>Ce calque est verrouillé.</translation>
    </message>
    <message>
        <source>The playhead has no frame to draw on.</source>
        <translation>La tête de lecture n&apos;a aucune image sur laquelle dessiner.</translation>
    </message>
    <message>
        <source>Save action</source>
        <translation>Enregistrer l&apos;action</translation>
    </message>
    <message>
        <source>Action name</source>
        <translation>Nom de l&apos;action</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Full body</source>
        <translation>Corps entier</translation>
    </message>
    <message>
        <source>Upper body</source>
        <translation>Haut du corps</translation>
    </message>
    <message>
        <source>Upper body keeps the head, torso, and arms. The legs and the figure&apos;s travel are left unchanged.</source>
        <translation>Haut du corps garde la tête, le torse et les bras. Les jambes et le déplacement de la figure restent inchangés.</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Corps</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>Boucle</translation>
    </message>
    <message>
        <source>Camera %1</source>
        <translation>Caméra %1</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Stop is before the current frame.</source>
        <translation>L&apos;arrêt se trouve avant l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Joining permanently merges these two figures into one and renumbers segment IDs. Figure effects on the merged figure move onto the surviving figure. If either figure is tweened on other keyframes, the tween may no longer line up afterward.</source>
        <translation>La jonction fusionne définitivement ces deux figures en une seule et renumérote les identifiants des segments. Les effets de la figure fusionnée passent sur la figure conservée. Si l&apos;une des figures est interpolée sur d&apos;autres images clés, l&apos;interpolation risque de ne plus correspondre ensuite.</translation>
    </message>
    <message>
        <source>Continue?</source>
        <translation>Continuer ?</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Joindre les figures</translation>
    </message>
    <message>
        <source>Layer 1</source>
        <translation>Calque 1</translation>
    </message>
    <message>
        <source>Updating Thumbnails</source>
        <translation>Mise à jour des vignettes</translation>
    </message>
    <message>
        <source>Can&apos;t Edit on a Tween Frame</source>
        <translation>Modification impossible sur une image interpolée</translation>
    </message>
    <message>
        <source>This action isn&apos;t available while the playhead is on a tween frame.
Navigate to a keyframe to make changes.</source>
        <translation>Cette action n&apos;est pas disponible quand la tête de lecture est sur une image interpolée.
Allez sur une image clé pour faire des modifications.</translation>
    </message>
    <message>
        <source>Select an image or clip segment to use the Bone tool.</source>
        <translation>Sélectionnez un segment image ou clip pour utiliser l&apos;outil Os.</translation>
    </message>
    <message>
        <source>Bone Tool</source>
        <translation>Outil Os</translation>
    </message>
    <message>
        <source>Select an image or clip segment before using the Bone tool.</source>
        <translation>Sélectionnez un segment image ou clip avant d&apos;utiliser l&apos;outil Os.</translation>
    </message>
    <message>
        <source>Can&apos;t Add or Erase Strokes on a Morph</source>
        <translation>Impossible d&apos;ajouter ou d&apos;effacer des traits sur un morph</translation>
    </message>
    <message>
        <source>A morph is a reshape of the drawing that&apos;s already there, so adding or erasing strokes isn&apos;t available while a slider is off rest.

Return every morph to 0 to edit the drawing, or %1 a stroke with Draw or Blob to replace it.</source>
        <translation>Un morph est une déformation du dessin existant : ajouter ou effacer des traits n&apos;est donc pas possible tant qu&apos;un curseur n&apos;est pas au repos.

Ramenez chaque morph à 0 pour modifier le dessin, ou faites un %1 sur un trait avec Dessin ou Goutte pour le remplacer.</translation>
    </message>
    <message>
        <source>Ctrl-click</source>
        <translation>Ctrl-clic</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Ce clip est verrouillé.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Changer la racine</translation>
    </message>
    <message>
        <source>Add a clip before drawing or creating segments.</source>
        <translation>Ajoutez un clip avant de dessiner ou de créer des segments.</translation>
    </message>
    <message>
        <source>A library item name can&apos;t be empty or contain &quot;/&quot; or &quot;..&quot;.</source>
        <translation>Un nom d&apos;élément de bibliothèque ne peut pas être vide ni contenir « / » ou « .. ».</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>La bibliothèque n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>The image file is incomplete.</source>
        <translation>Le fichier image est incomplet.</translation>
    </message>
    <message>
        <source>The file is not a readable image (%1).</source>
        <translation>Le fichier n&apos;est pas une image lisible (%1).</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be opened: %2</source>
        <translation>Le fichier image « %1 » ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; cannot be read.</source>
        <translation>Le fichier image « %1 » ne peut pas être lu.</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; does not exist.</source>
        <translation>Le fichier image « %1 » n&apos;existe pas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a regular file.</source>
        <translation>« %1 » n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The image file &quot;%1&quot; is too large.</source>
        <translation>Le fichier image « %1 » est trop volumineux.</translation>
    </message>
    <message>
        <source>The linked image file &quot;%1&quot; is missing.</source>
        <translation>Le fichier image lié « %1 » est manquant.</translation>
    </message>
    <message>
        <source>Hold</source>
        <translation>Maintien</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Ease In</source>
        <translation>Accélération</translation>
    </message>
    <message>
        <source>Ease Out</source>
        <translation>Décélération</translation>
    </message>
    <message>
        <source>Ease In and Out</source>
        <translation>Accélération et décélération</translation>
    </message>
    <message>
        <source>Fast Ease In</source>
        <translation>Accélération rapide</translation>
    </message>
    <message>
        <source>Fast Ease Out</source>
        <translation>Décélération rapide</translation>
    </message>
    <message>
        <source>Fast Ease In and Out</source>
        <translation>Accélération et décélération rapides</translation>
    </message>
    <message>
        <source>Bounce Out</source>
        <translation>Rebond en sortie</translation>
    </message>
    <message>
        <source>Back Out</source>
        <translation>Dépassement en sortie</translation>
    </message>
    <message>
        <source>Back In</source>
        <translation>Recul en entrée</translation>
    </message>
    <message>
        <source>Back In and Out</source>
        <translation>Recul et dépassement</translation>
    </message>
    <message>
        <source>Elastic Out</source>
        <translation>Élastique en sortie</translation>
    </message>
    <message>
        <source>Stepped</source>
        <translation>Par paliers</translation>
    </message>
    <message>
        <source>Telegraph</source>
        <translation>Anticipation</translation>
    </message>
    <message>
        <source>Shake</source>
        <translation>Secousse</translation>
    </message>
    <message>
        <source>Wiggle</source>
        <translation>Frétillement</translation>
    </message>
    <message>
        <source>L trigger</source>
        <translation>Gâchette G</translation>
    </message>
    <message>
        <source>R trigger</source>
        <translation>Gâchette D</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast the morph moves when the key or button is pressed, and how fast it returns when released. The right end is instant.</source>
        <translation>Vitesse à laquelle le morph bouge quand la touche ou le bouton est appuyé, et à laquelle il revient au relâchement. L&apos;extrémité droite est instantanée.</translation>
    </message>
    <message>
        <source>16:9 Widescreen (1920×1080)</source>
        <translation>16:9 Panoramique (1920×1080)</translation>
    </message>
    <message>
        <source>9:16 Vertical (1080×1920)</source>
        <translation>9:16 Vertical (1080×1920)</translation>
    </message>
    <message>
        <source>1:1 Square (1080×1080)</source>
        <translation>1:1 Carré (1080×1080)</translation>
    </message>
    <message>
        <source>4:3 Classic (1440×1080)</source>
        <translation>4:3 Classique (1440×1080)</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Météo</translation>
    </message>
    <message>
        <source>Fire &amp; Smoke</source>
        <translation>Feu &amp; fumée</translation>
    </message>
    <message>
        <source>Sparkle &amp; Magic</source>
        <translation>Étincelles &amp; magie</translation>
    </message>
    <message>
        <source>Fun</source>
        <translation>Fantaisie</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Electric</source>
        <translation>Électrique</translation>
    </message>
    <message>
        <source>Pulses &amp; Glows</source>
        <translation>Impulsions &amp; lueurs</translation>
    </message>
    <message>
        <source>Controller</source>
        <translation>Manette</translation>
    </message>
    <message>
        <source>Fill texture</source>
        <translation>Texture de remplissage</translation>
    </message>
    <message>
        <source>The list of custom stamps could not be saved to %1.</source>
        <translation>La liste des tampons personnalisés n&apos;a pas pu être enregistrée dans %1.</translation>
    </message>
    <message>
        <source>The list of custom textures could not be saved to %1.</source>
        <translation>La liste des textures personnalisées n&apos;a pas pu être enregistrée dans %1.</translation>
    </message>
    <message>
        <source>Custom texture not found.</source>
        <translation>Texture personnalisée introuvable.</translation>
    </message>
    <message>
        <source>Could not unregister the custom texture.</source>
        <translation>Impossible de désenregistrer la texture personnalisée.</translation>
    </message>
    <message>
        <source>Add or remove favorite</source>
        <translation>Ajouter ou retirer des favoris</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Legacy .abr header is truncated.</source>
        <translation>L&apos;en-tête de l&apos;ancien fichier .abr est tronqué.</translation>
    </message>
    <message>
        <source>Only the first %1 brushes of this file were read.</source>
        <translation>Seuls les %1 premiers pinceaux de ce fichier ont été lus.</translation>
    </message>
    <message>
        <source>A legacy brush record was truncated; the rest of the file was skipped.</source>
        <translation>Un enregistrement de pinceau de l&apos;ancien format était tronqué ; le reste du fichier a été ignoré.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this legacy .abr file.</source>
        <translation>Aucun préréglage de pinceau n&apos;a pu être extrait de cet ancien fichier .abr.</translation>
    </message>
    <message>
        <source>A sampled brush tip was truncated and was skipped.</source>
        <translation>Une forme de pinceau échantillonnée était tronquée et a été ignorée.</translation>
    </message>
    <message>
        <source>The file ended unexpectedly while reading a %1 block.</source>
        <translation>Le fichier s&apos;est terminé de façon inattendue pendant la lecture d&apos;un bloc %1.</translation>
    </message>
    <message>
        <source>Could not parse brush dynamics (unsupported descriptor layout); imported brushes will use default settings.</source>
        <translation>Impossible d&apos;analyser la dynamique des pinceaux (structure de descripteur non prise en charge) ; les pinceaux importés utiliseront les réglages par défaut.</translation>
    </message>
    <message>
        <source>No brush data found in this file.</source>
        <translation>Aucune donnée de pinceau trouvée dans ce fichier.</translation>
    </message>
    <message>
        <source>Brush dynamics list was missing or in an unexpected format; imported brushes will use default settings.</source>
        <translation>La liste de dynamique des pinceaux était absente ou dans un format inattendu ; les pinceaux importés utiliseront les réglages par défaut.</translation>
    </message>
    <message>
        <source>No brush presets could be extracted from this file.</source>
        <translation>Aucun préréglage de pinceau n&apos;a pu être extrait de ce fichier.</translation>
    </message>
    <message>
        <source>File is too small to be a valid .abr brush file.</source>
        <translation>Le fichier est trop petit pour être un fichier de pinceaux .abr valide.</translation>
    </message>
    <message>
        <source>Could not open %1.</source>
        <translation>Impossible d&apos;ouvrir %1.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB, too large for a brush file.</source>
        <translation>Le fichier dépasse %1 Mo, ce qui est trop volumineux pour un fichier de pinceaux.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder to import brush tips.</source>
        <translation>Impossible de créer un dossier temporaire pour importer les formes de pinceau.</translation>
    </message>
    <message>
        <source>dual brush</source>
        <translation>double pinceau</translation>
    </message>
    <message>
        <source>texture</source>
        <translation>texture</translation>
    </message>
    <message>
        <source>wet edges</source>
        <translation>bords humides</translation>
    </message>
    <message>
        <source>noise/airbrush</source>
        <translation>bruit/aérographe</translation>
    </message>
    <message>
        <source>Some imported brushes use features with no equivalent here and were skipped: %1.</source>
        <translation>Certains pinceaux importés utilisent des fonctions sans équivalent ici et ont été ignorés : %1.</translation>
    </message>
    <message>
        <source>No brush presets could be imported from this file.</source>
        <translation>Aucun préréglage de pinceau n&apos;a pu être importé depuis ce fichier.</translation>
    </message>
    <message>
        <source>Could not find the custom stamp or texture images to include in this brush pack.</source>
        <translation>Impossible de trouver les images de tampon ou de texture personnalisées à inclure dans ce pack de pinceaux.</translation>
    </message>
    <message>
        <source>Not a stroke brush pack file.</source>
        <translation>Ce n&apos;est pas un fichier de pack de pinceaux de trait.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack version.</source>
        <translation>Version de pack de pinceaux de trait non prise en charge.</translation>
    </message>
    <message>
        <source>Custom brush assets in this pack were not recognized and were ignored.</source>
        <translation>Les ressources de pinceau personnalisées de ce pack n&apos;ont pas été reconnues et ont été ignorées.</translation>
    </message>
    <message>
        <source>Unsupported stroke brush pack kind.</source>
        <translation>Type de pack de pinceaux de trait non pris en charge.</translation>
    </message>
    <message>
        <source>Invalid brush preset.</source>
        <translation>Préréglage de pinceau non valide.</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Neige</translation>
    </message>
    <message>
        <source>Heavy Snow</source>
        <translation>Neige abondante</translation>
    </message>
    <message>
        <source>Rain</source>
        <translation>Pluie</translation>
    </message>
    <message>
        <source>Drizzle</source>
        <translation>Bruine</translation>
    </message>
    <message>
        <source>Storm Rain</source>
        <translation>Pluie d&apos;orage</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Feu</translation>
    </message>
    <message>
        <source>Embers</source>
        <translation>Braises</translation>
    </message>
    <message>
        <source>Smoke</source>
        <translation>Fumée</translation>
    </message>
    <message>
        <source>Cartoon Smoke</source>
        <translation>Fumée cartoon</translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation>Explosion</translation>
    </message>
    <message>
        <source>Sparks</source>
        <translation>Étincelles</translation>
    </message>
    <message>
        <source>Magic</source>
        <translation>Magie</translation>
    </message>
    <message>
        <source>Fireflies</source>
        <translation>Lucioles</translation>
    </message>
    <message>
        <source>Dust Motes</source>
        <translation>Poussière en suspension</translation>
    </message>
    <message>
        <source>Confetti</source>
        <translation>Confettis</translation>
    </message>
    <message>
        <source>Bubbles</source>
        <translation>Bulles</translation>
    </message>
    <message>
        <source>Lightning Strike</source>
        <translation>Coup de foudre</translation>
    </message>
    <message>
        <source>Storm Flicker</source>
        <translation>Lueurs d&apos;orage</translation>
    </message>
    <message>
        <source>Electric Arc</source>
        <translation>Arc électrique</translation>
    </message>
    <message>
        <source>Tesla Crackle</source>
        <translation>Crépitement Tesla</translation>
    </message>
    <message>
        <source>Pulse Ring</source>
        <translation>Anneau pulsé</translation>
    </message>
    <message>
        <source>Glow Pulse</source>
        <translation>Lueur pulsée</translation>
    </message>
    <message>
        <source>Spark Burst</source>
        <translation>Gerbe d&apos;étincelles</translation>
    </message>
    <message>
        <source>The pack is too large for a ZIP file.</source>
        <translation>Le pack est trop volumineux pour un fichier ZIP.</translation>
    </message>
    <message>
        <source>Invalid ZIP entry name: %1</source>
        <translation>Nom d&apos;entrée ZIP non valide : %1</translation>
    </message>
    <message>
        <source>Could not create file.</source>
        <translation>Impossible de créer le fichier.</translation>
    </message>
    <message>
        <source>Could not write ZIP file.</source>
        <translation>Impossible d&apos;écrire le fichier ZIP.</translation>
    </message>
    <message>
        <source>Could not open file.</source>
        <translation>Impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>Invalid ZIP file.</source>
        <translation>Fichier ZIP non valide.</translation>
    </message>
    <message>
        <source>Missing ZIP entry: %1</source>
        <translation>Entrée ZIP manquante : %1</translation>
    </message>
    <message>
        <source>Unsupported ZIP compression method.</source>
        <translation>Méthode de compression ZIP non prise en charge.</translation>
    </message>
    <message>
        <source>Invalid JSON in %1.</source>
        <translation>JSON non valide dans %1.</translation>
    </message>
    <message>
        <source>Unknown brush texture reference.</source>
        <translation>Référence de texture de pinceau inconnue.</translation>
    </message>
    <message>
        <source>Fill texture reference is not a tile texture.</source>
        <translation>La référence de texture de remplissage n&apos;est pas une texture en mosaïque.</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Speckles</source>
        <translation>Mouchetures</translation>
    </message>
    <message>
        <source>Diagonal</source>
        <translation>Diagonale</translation>
    </message>
    <message>
        <source>Nebula</source>
        <translation>Nébuleuse</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Stripes</source>
        <translation>Rayures</translation>
    </message>
    <message>
        <source>Halftone</source>
        <translation>Trame</translation>
    </message>
    <message>
        <source>Big halftone</source>
        <translation>Grosse trame</translation>
    </message>
    <message>
        <source>Inverse halftone</source>
        <translation>Trame inversée</translation>
    </message>
    <message>
        <source>Light Taper</source>
        <translation>Effilement léger</translation>
    </message>
    <message>
        <source>Strong Taper</source>
        <translation>Effilement marqué</translation>
    </message>
    <message>
        <source>Lively Ink</source>
        <translation>Encre vivante</translation>
    </message>
    <message>
        <source>Foliage</source>
        <translation>Feuillage</translation>
    </message>
    <message>
        <source>Ink Splat</source>
        <translation>Éclaboussure d&apos;encre</translation>
    </message>
    <message>
        <source>Bristle</source>
        <translation>Poils</translation>
    </message>
    <message>
        <source>Grass</source>
        <translation>Herbe</translation>
    </message>
    <message>
        <source>Spatter</source>
        <translation>Projections</translation>
    </message>
    <message>
        <source>Dense Foliage</source>
        <translation>Feuillage dense</translation>
    </message>
    <message>
        <source>Cloud Puff</source>
        <translation>Nuage cotonneux</translation>
    </message>
    <message>
        <source>Charcoal</source>
        <translation>Fusain</translation>
    </message>
    <message>
        <source>Dense Grit</source>
        <translation>Grain dense</translation>
    </message>
    <message>
        <source>Dense Grass</source>
        <translation>Herbe dense</translation>
    </message>
    <message>
        <source>Blossom</source>
        <translation>Fleurs</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Traces</translation>
    </message>
    <message>
        <source>Charcoal2</source>
        <translation>Fusain 2</translation>
    </message>
    <message>
        <source>Brush</source>
        <translation>Pinceau</translation>
    </message>
    <message>
        <source>Custom Stamp</source>
        <translation>Tampon personnalisé</translation>
    </message>
    <message>
        <source>Custom Texture</source>
        <translation>Texture personnalisée</translation>
    </message>
    <message>
        <source>Not a fill texture pack file.</source>
        <translation>Ce n&apos;est pas un fichier de pack de textures de remplissage.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack version.</source>
        <translation>Version de pack de textures de remplissage non prise en charge.</translation>
    </message>
    <message>
        <source>Unsupported fill texture pack kind.</source>
        <translation>Type de pack de textures de remplissage non pris en charge.</translation>
    </message>
    <message>
        <source>Invalid fill texture preset.</source>
        <translation>Préréglage de texture de remplissage non valide.</translation>
    </message>
    <message>
        <source>Could not save stamp image to %1.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image du tampon dans %1.</translation>
    </message>
    <message>
        <source>No PNG files were selected.</source>
        <translation>Aucun fichier PNG n&apos;a été sélectionné.</translation>
    </message>
    <message>
        <source>A stamp brush can include at most %1 PNG variants.</source>
        <translation>Un pinceau à tampon peut inclure au plus %1 variantes PNG.</translation>
    </message>
    <message>
        <source>Could not read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
    <message>
        <source>Could not register the custom stamp.</source>
        <translation>Impossible d&apos;enregistrer le tampon personnalisé.</translation>
    </message>
    <message>
        <source>No stamp assets were found in the pack.</source>
        <translation>Aucune ressource de tampon n&apos;a été trouvée dans le pack.</translation>
    </message>
    <message>
        <source>No stamp assets could be imported from the pack.</source>
        <translation>Aucune ressource de tampon n&apos;a pu être importée depuis le pack.</translation>
    </message>
    <message>
        <source>Custom stamp not found.</source>
        <translation>Tampon personnalisé introuvable.</translation>
    </message>
    <message>
        <source>Could not unregister the custom stamp.</source>
        <translation>Impossible de désenregistrer le tampon personnalisé.</translation>
    </message>
    <message>
        <source>Could not save texture image to %1.</source>
        <translation>Impossible d&apos;enregistrer l&apos;image de texture dans %1.</translation>
    </message>
    <message>
        <source>Could not save texture metadata to %1.</source>
        <translation>Impossible d&apos;enregistrer les métadonnées de texture dans %1.</translation>
    </message>
    <message>
        <source>No image file was selected.</source>
        <translation>Aucun fichier image n&apos;a été sélectionné.</translation>
    </message>
    <message>
        <source>Could not normalize the texture image.</source>
        <translation>Impossible de normaliser l&apos;image de texture.</translation>
    </message>
    <message>
        <source>Could not register the custom texture.</source>
        <translation>Impossible d&apos;enregistrer la texture personnalisée.</translation>
    </message>
    <message>
        <source>Add Images</source>
        <translation>Ajouter des images</translation>
    </message>
    <message>
        <source>The picture&apos;s size does not match its record.</source>
        <translation>La taille de l&apos;image ne correspond pas à son enregistrement.</translation>
    </message>
    <message>
        <source>Changing the figure&apos;s root renumbers its segment IDs. Figure effects stay with this figure. The figure&apos;s other keyframes on this layer that hold this segment change their root the same way, so its tweens still line up.

Continue?</source>
        <translation>Changer la racine de la figure renumérote les identifiants de ses segments. Les effets de la figure restent avec cette figure. Les autres images clés de la figure sur ce calque qui contiennent ce segment changent de racine de la même façon, pour que ses interpolations restent alignées.

Continuer ?</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>its tip could not be read.</source>
        <translation>sa forme de pinceau n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>its tip could not be written for the import: %1</source>
        <translation>sa forme de pinceau n&apos;a pas pu être écrite pour l&apos;import : %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>no custom stamp could be made.</source>
        <translation>aucun tampon personnalisé n&apos;a pu être créé.</translation>
    </message>
    <message>
        <source>%1 no longer exists.</source>
        <translation>%1 n&apos;existe plus.</translation>
    </message>
    <message>
        <source>%1 already exists.</source>
        <translation>%1 existe déjà.</translation>
    </message>
    <message>
        <source>Some of your custom stamps</source>
        <translation>Certains de vos tampons personnalisés</translation>
    </message>
    <message>
        <source>Some of your custom textures</source>
        <translation>Certaines de vos textures personnalisées</translation>
    </message>
    <message>
        <source>The picture is too large to open (%1 × %2 pixels).</source>
        <translation>L&apos;image est trop grande pour être ouverte (%1 × %2 pixels).</translation>
    </message>
    <message>
        <source>The project carries more than %1 stamp brushes.</source>
        <translation>Le projet contient plus de %1 pinceaux à tampon.</translation>
    </message>
    <message>
        <source>The project&apos;s stamp brushes are too large to open (%1 MB).</source>
        <translation>Les pinceaux à tampon du projet sont trop grands pour être ouverts (%1 Mo).</translation>
    </message>
    <message>
        <source>The project carries more than %1 textures.</source>
        <translation>Le projet contient plus de %1 textures.</translation>
    </message>
    <message>
        <source>The project&apos;s textures are too large to open (%1 MB).</source>
        <translation>Les textures du projet sont trop grandes pour être ouvertes (%1 Mo).</translation>
    </message>
</context>
<context>
    <name>ReferenceWindow</name>
    <message>
        <source>Load Reference</source>
        <translation>Charger une référence</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Scrub frames</source>
        <translation>Parcourir les images</translation>
    </message>
    <message>
        <source>First frame</source>
        <translation>Première image</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Last frame</source>
        <translation>Dernière image</translation>
    </message>
    <message>
        <source>Media Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Video Files (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;All Files (*)</source>
        <translation>Fichiers multimédias (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Fichiers image (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif);;Fichiers vidéo (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Could not read frames from the GIF.</source>
        <translation>Impossible de lire les images du GIF.</translation>
    </message>
    <message>
        <source>Select either a single video or image file(s).</source>
        <translation>Sélectionnez soit une seule vidéo, soit un ou plusieurs fichiers image.</translation>
    </message>
    <message>
        <source>No readable image files were found.</source>
        <translation>Aucun fichier image lisible n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>FFmpeg was not found.

Install the ffmpeg package (on Debian: apt install ffmpeg), or put the ffmpeg program on your PATH.</source>
        <translation>FFmpeg est introuvable.

Installez le paquet ffmpeg (sur Debian : apt install ffmpeg), ou placez le programme ffmpeg dans votre PATH.</translation>
    </message>
    <message>
        <source>Choose a range longer than a fraction of a second.</source>
        <translation>Choisissez une plage plus longue qu&apos;une fraction de seconde.</translation>
    </message>
    <message>
        <source>Could not create a temporary folder for video frames.</source>
        <translation>Impossible de créer un dossier temporaire pour les images de la vidéo.</translation>
    </message>
    <message>
        <source>Extracting reference frames…</source>
        <translation>Extraction des images de référence…</translation>
    </message>
    <message>
        <source>Frame extract failed:
%1</source>
        <translation>Échec de l&apos;extraction des images :
%1</translation>
    </message>
    <message>
        <source>No frames were extracted from the video.</source>
        <translation>Aucune image n&apos;a été extraite de la vidéo.</translation>
    </message>
    <message>
        <source>Reference — %1 (%2 frames)</source>
        <translation>Référence — %1 (%2 images)</translation>
    </message>
    <message>
        <source>Reference — %1</source>
        <translation>Référence — %1</translation>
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
        <translation>Une pile d&apos;effets demande plus de %1 particules.</translation>
    </message>
</context>
<context>
    <name>SceneLoad</name>
    <message>
        <source>The file is not a Vellumkin project, or it is damaged.</source>
        <translation>Ce fichier n&apos;est pas un projet Vellumkin, ou il est endommagé.</translation>
    </message>
    <message>
        <source>The project file is damaged: %1</source>
        <translation>Le fichier de projet est endommagé : %1</translation>
    </message>
    <message>
        <source>The project file is damaged (line %1): %2</source>
        <translation>Le fichier de projet est endommagé (ligne %1) : %2</translation>
    </message>
    <message>
        <source>The project palette holds more than %1 swatches.</source>
        <translation>La palette du projet contient plus de %1 échantillons.</translation>
    </message>
    <message>
        <source>The project&apos;s pictures are too large to open (%1 MB).</source>
        <translation>Les images du projet sont trop volumineuses pour être ouvertes (%1 Mo).</translation>
    </message>
</context>
<context>
    <name>SegmentAuraFxWidget</name>
    <message>
        <source>Energy</source>
        <translation>Énergie</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>Charge</source>
        <translation>Charge</translation>
    </message>
    <message>
        <source>Lightning</source>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Charge + Lightning</source>
        <translation>Charge + éclair</translation>
    </message>
    <message>
        <source>Shoot</source>
        <translation>Tir</translation>
    </message>
    <message>
        <source>Charge crawls the segment. Lightning runs along it. Charge + Lightning runs both. Shoot sends a bolt out from a point on it.</source>
        <translation>Charge parcourt le segment. Éclair court le long de celui-ci. Charge + éclair combine les deux. Tir envoie un éclair depuis un point du segment.</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Every segment, or one segment. Pick clicks the segment on the figure.</source>
        <translation>Tous les segments, ou un seul. Choisir permet de cliquer le segment sur la figure.</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Click a segment on the figure.</source>
        <translation>Cliquez sur un segment de la figure.</translation>
    </message>
    <message>
        <source>Charge Color</source>
        <translation>Couleur de la charge</translation>
    </message>
    <message>
        <source>Lightning Color</source>
        <translation>Couleur de l&apos;éclair</translation>
    </message>
    <message>
        <source>Color Var</source>
        <translation>Var. couleur</translation>
    </message>
    <message>
        <source>Random hue shift around the chosen color, the same control as particles. 0 keeps every particle the chosen color.</source>
        <translation>Décalage de teinte aléatoire autour de la couleur choisie, le même réglage que pour les particules. 0 garde chaque particule à la couleur choisie.</translation>
    </message>
    <message>
        <source>Particle</source>
        <translation>Particule</translation>
    </message>
    <message>
        <source>The particle that crawls the segment when charge is on.</source>
        <translation>La particule qui parcourt le segment quand la charge est active.</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Spread</source>
        <translation>Dispersion</translation>
    </message>
    <message>
        <source>How far charge drifts, and how jagged lightning and shots are.</source>
        <translation>Distance de dérive de la charge, et irrégularité des éclairs et des tirs.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast charge crawls along the segment. 90 is the normal speed.</source>
        <translation>Vitesse à laquelle la charge parcourt le segment. 90 est la vitesse normale.</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>Where a shot leaves the segment. 0 is the root, 1 is the tip. Click this effect to edit its handles. A pose tool still moves the segment under the origin. Arm the key to tween it.</source>
        <translation>Point où un tir quitte le segment. 0 est la racine, 1 l&apos;extrémité. Cliquez sur cet effet pour modifier ses poignées. Un outil de pose déplace toujours le segment sous l&apos;origine. Armez la clé pour l&apos;interpoler.</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Scene position where the shot ends. Drag the square handle, or set it here. It stays put when the figure moves. The key tweens X and Y together.</source>
        <translation>Position dans la scène où le tir se termine. Faites glisser la poignée carrée, ou définissez-la ici. Elle reste en place quand la figure bouge. La clé interpole X et Y ensemble.</translation>
    </message>
    <message>
        <source>Target X</source>
        <translation>Cible X</translation>
    </message>
    <message>
        <source>Target Y</source>
        <translation>Cible Y</translation>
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
        <translation>Ramifications</translation>
    </message>
    <message>
        <source>Side bolts on lightning and shots.</source>
        <translation>Éclairs latéraux sur les éclairs et les tirs.</translation>
    </message>
    <message>
        <source>All segments</source>
        <translation>Tous les segments</translation>
    </message>
    <message>
        <source>Segment %1</source>
        <translation>Segment %1</translation>
    </message>
    <message>
        <source>Picking…</source>
        <translation>Sélection…</translation>
    </message>
</context>
<context>
    <name>SegmentedToggle</name>
    <message>
        <source>Mutually exclusive segmented control.</source>
        <translation>Contrôle segmenté à choix exclusif.</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>Langue du système</translation>
    </message>
    <message>
        <source>Language will change the next time you launch Vellumkin.</source>
        <translation>La langue changera au prochain lancement de Vellumkin.</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Language (takes effect on restart):</source>
        <translation>Langue (prise en compte au redémarrage) :</translation>
    </message>
    <message>
        <source>Default canvas color for new scenes</source>
        <translation>Couleur de canevas par défaut pour les nouvelles scènes</translation>
    </message>
    <message>
        <source>Default canvas color</source>
        <translation>Couleur de canevas par défaut</translation>
    </message>
    <message>
        <source>Default canvas color:</source>
        <translation>Couleur de canevas par défaut :</translation>
    </message>
    <message>
        <source>Default interpolation for new keyframes</source>
        <translation>Interpolation par défaut des nouvelles images clés</translation>
    </message>
    <message>
        <source>Default interpolation</source>
        <translation>Interpolation par défaut</translation>
    </message>
    <message>
        <source>Default interpolation:</source>
        <translation>Interpolation par défaut :</translation>
    </message>
    <message>
        <source>Advanced Timeline</source>
        <translation>Timeline avancée</translation>
    </message>
    <message>
        <source>Use advanced timeline view</source>
        <translation>Utiliser la vue timeline avancée</translation>
    </message>
    <message>
        <source>Remember Last Used Frames Per Second</source>
        <translation>Mémoriser la dernière cadence (images par seconde)</translation>
    </message>
    <message>
        <source>Remember last used frame rate</source>
        <translation>Mémoriser la dernière cadence utilisée</translation>
    </message>
    <message>
        <source>Smoothing</source>
        <translation>Lissage</translation>
    </message>
    <message>
        <source>String</source>
        <translation>Ficelle</translation>
    </message>
    <message>
        <source>Draw/Blob stroke stabilization type</source>
        <translation>Type de stabilisation des traits Dessin/Goutte</translation>
    </message>
    <message>
        <source>Stroke stabilization type</source>
        <translation>Type de stabilisation des traits</translation>
    </message>
    <message>
        <source>Stroke stabilization type:</source>
        <translation>Type de stabilisation des traits :</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dessin</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>Raccourcis</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Vellumkin — %1</source>
        <translation>Vellumkin — %1</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <source>Could not write the settings file %1: these settings last only until Vellumkin closes.</source>
        <translation>Impossible d&apos;écrire le fichier de réglages %1 : ces réglages ne durent que jusqu&apos;à la fermeture de Vellumkin.</translation>
    </message>
    <message>
        <source>Could not write the shortcuts file:
%1</source>
        <translation>Impossible d&apos;écrire le fichier des raccourcis :
%1</translation>
    </message>
    <message>
        <source>The cheat sheet could not be drawn as a PDF.</source>
        <translation>L&apos;aide-mémoire des raccourcis n&apos;a pas pu être dessiné en PDF.</translation>
    </message>
</context>
<context>
    <name>ShortcutStore</name>
    <message>
        <source>The file is not valid JSON.</source>
        <translation>Ce fichier n&apos;est pas un JSON valide.</translation>
    </message>
    <message>
        <source>No shortcuts were found in the file.</source>
        <translation>Aucun raccourci n&apos;a été trouvé dans le fichier.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1.</source>
        <translation>CSV non valide à la ligne %1.</translation>
    </message>
    <message>
        <source>Invalid CSV on line %1 (missing shortcut column).</source>
        <translation>CSV non valide à la ligne %1 (colonne de raccourci manquante).</translation>
    </message>
    <message>
        <source>Could not open the file.</source>
        <translation>Impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>The file is too large to be a shortcut map.</source>
        <translation>Le fichier est trop volumineux pour être une table de raccourcis.</translation>
    </message>
    <message>
        <source>The folder %1 could not be made.</source>
        <translation>Le dossier %1 n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>It could not be read when Vellumkin started, nor set aside, so it was not written over.</source>
        <translation>Il n&apos;a pu être ni lu au démarrage de Vellumkin ni mis de côté : il n&apos;a donc pas été remplacé.</translation>
    </message>
    <message>
        <source>Your shortcuts</source>
        <translation>Vos raccourcis</translation>
    </message>
</context>
<context>
    <name>ShortcutsPage</name>
    <message>
        <source>Search by command name…</source>
        <translation>Rechercher par nom de commande…</translation>
    </message>
    <message>
        <source>Show commands whose name contains this text.</source>
        <translation>Afficher les commandes dont le nom contient ce texte.</translation>
    </message>
    <message>
        <source>Search by shortcut…</source>
        <translation>Rechercher par raccourci…</translation>
    </message>
    <message>
        <source>Filter shortcuts by key press</source>
        <translation>Filtrer les raccourcis par touche</translation>
    </message>
    <message>
        <source>Clear shortcut filter</source>
        <translation>Effacer le filtre de raccourci</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Raccourci</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Tout réinitialiser</translation>
    </message>
    <message>
        <source>Reset all shortcuts to defaults</source>
        <translation>Rétablir tous les raccourcis par défaut</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export shortcuts as JSON or CSV</source>
        <translation>Exporter les raccourcis en JSON ou CSV</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Import shortcuts from JSON or CSV</source>
        <translation>Importer les raccourcis depuis JSON ou CSV</translation>
    </message>
    <message>
        <source>Save PDF</source>
        <translation>Enregistrer en PDF</translation>
    </message>
    <message>
        <source>Export shortcuts cheat sheet PDF</source>
        <translation>Exporter l&apos;aide-mémoire des raccourcis en PDF</translation>
    </message>
    <message>
        <source>All shortcuts</source>
        <translation>Tous les raccourcis</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Editing</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Drawing</source>
        <translation>Dessin</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Library</source>
        <translation>Bibliothèque</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Autre</translation>
    </message>
    <message>
        <source>Clear shortcut</source>
        <translation>Effacer le raccourci</translation>
    </message>
    <message>
        <source>Shortcut reserved</source>
        <translation>Raccourci réservé</translation>
    </message>
    <message>
        <source>Escape is reserved for Cancel and cannot be assigned to other commands.</source>
        <translation>Échap est réservé à Annuler et ne peut pas être attribué à d&apos;autres commandes.</translation>
    </message>
    <message>
        <source>Shortcut in use</source>
        <translation>Raccourci utilisé</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is reserved for %2 and cannot be reassigned here.</source>
        <translation>« %1 » est réservé à %2 et ne peut pas être réattribué ici.</translation>
    </message>
    <message>
        <source>Shortcut already in use</source>
        <translation>Raccourci déjà utilisé</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already assigned to:

%2

Continue removes it from the other command(s) and assigns it here.</source>
        <translation>« %1 » est déjà attribué à :

%2

Continuer le retire de l&apos;autre ou des autres commandes et l&apos;attribue ici.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Shortcut map saved to:
%1</source>
        <translation>Table des raccourcis enregistrée dans :
%1</translation>
    </message>
    <message>
        <source>JSON shortcut map (*.json)</source>
        <translation>Table des raccourcis JSON (*.json)</translation>
    </message>
    <message>
        <source>CSV spreadsheet (*.csv)</source>
        <translation>Feuille de calcul CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export shortcut map</source>
        <translation>Exporter la table des raccourcis</translation>
    </message>
    <message>
        <source>Import shortcut map</source>
        <translation>Importer une table des raccourcis</translation>
    </message>
    <message>
        <source>Shortcut maps (*.json *.csv);;JSON (*.json);;CSV (*.csv)</source>
        <translation>Tables des raccourcis (*.json *.csv);;JSON (*.json);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Import failed</source>
        <translation>Échec de l&apos;import</translation>
    </message>
    <message>
        <source>Import shortcuts</source>
        <translation>Importer des raccourcis</translation>
    </message>
    <message>
        <source>Import %1 shortcut assignment(s) from this file?

Conflicting keys are cleared from other commands. Reserved shortcuts (such as Delete and Escape) are not changed.

Click OK in Settings to save, or Cancel to discard all changes since opening Settings.</source>
        <translation>Importer %1 attribution(s) de raccourci depuis ce fichier ?

Les touches en conflit sont retirées des autres commandes. Les raccourcis réservés (comme Suppr et Échap) ne sont pas modifiés.

Cliquez sur OK dans les Préférences pour enregistrer, ou sur Annuler pour abandonner toutes les modifications depuis l&apos;ouverture des Préférences.</translation>
    </message>
    <message>
        <source>Imported %1 shortcut assignment(s).</source>
        <translation>%1 attribution(s) de raccourci importée(s).</translation>
    </message>
    <message>
        <source>%1 reserved shortcut(s) were left unchanged.</source>
        <translation>%1 raccourci(s) réservé(s) laissé(s) inchangé(s).</translation>
    </message>
    <message>
        <source>%1 unknown action id(s) were skipped.</source>
        <translation>%1 identifiant(s) d&apos;action inconnu(s) ignoré(s).</translation>
    </message>
    <message>
        <source>…and %1 more</source>
        <translation>…et %1 de plus</translation>
    </message>
    <message>
        <source>Save shortcut cheat sheet</source>
        <translation>Enregistrer l&apos;aide-mémoire des raccourcis</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Shortcut cheat sheet saved to:
%1</source>
        <translation>Aide-mémoire des raccourcis enregistré dans :
%1</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>Exporté</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>Importé</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Enregistré</translation>
    </message>
    <message>
        <source>Could not write the shortcut map file:
%1</source>
        <translation>Impossible d&apos;écrire le fichier de la table des raccourcis :
%1</translation>
    </message>
    <message>
        <source>Could not write the shortcut cheat sheet file:
%1</source>
        <translation>Impossible d&apos;écrire le fichier de l&apos;aide-mémoire des raccourcis :
%1</translation>
    </message>
</context>
<context>
    <name>SliderEdit</name>
    <message>
        <source>Combined slider and numeric input.</source>
        <translation>Curseur combiné à un champ numérique.</translation>
    </message>
</context>
<context>
    <name>SoundFadeWidget</name>
    <message>
        <source>In: %1 ms (ramp %2 ms)  Out: %3 ms (ramp %4 ms)</source>
        <translation>Entrée : %1 ms (rampe %2 ms)  Sortie : %3 ms (rampe %4 ms)</translation>
    </message>
    <message>
        <source>In</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>%1 ms in (%2 ramp)</source>
        <translation>%1 ms en entrée (rampe %2)</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Sortie</translation>
    </message>
    <message>
        <source>%1 ms out (%2 ramp)</source>
        <translation>%1 ms en sortie (rampe %2)</translation>
    </message>
</context>
<context>
    <name>SoundTrack</name>
    <message>
        <source>Type %1 Hz %2 bits mono: Unsupported
</source>
        <translation>Type %1 Hz %2 bits mono : non pris en charge
</translation>
    </message>
    <message>
        <source>Type %1 Hz %2 bits stereo: Unsupported
</source>
        <translation>Type %1 Hz %2 bits stéréo : non pris en charge
</translation>
    </message>
    <message>
        <source>Sound too long: %1 samples</source>
        <translation>Son trop long : %1 échantillons</translation>
    </message>
    <message>
        <source>Out of memory for %1 samples</source>
        <translation>Mémoire insuffisante pour %1 échantillons</translation>
    </message>
    <message>
        <source>Negative sample count %1</source>
        <translation>Nombre d&apos;échantillons négatif : %1</translation>
    </message>
</context>
<context>
    <name>SplitAudioChooserPopup</name>
    <message>
        <source>Split Audio</source>
        <translation>Scinder l&apos;audio</translation>
    </message>
    <message>
        <source>Multiple audio clips overlap the playhead. Choose which clip to split:</source>
        <translation>Plusieurs clips audio chevauchent la tête de lecture. Choisissez le clip à scinder :</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>%1 (starts at frame %2)</source>
        <translation>%1 (commence à l&apos;image %2)</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Split</source>
        <translation>Scinder</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>StartupLabel</name>
    <message>
        <source>Open recent scene %1.</source>
        <translation>Ouvrir la scène récente %1.</translation>
    </message>
</context>
<context>
    <name>StartupPopup</name>
    <message>
        <source>Simple</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Avancé</translation>
    </message>
    <message>
        <source>Simple shows the classic frame strip. Advanced shows the full timeline.</source>
        <translation>Simple affiche la bande d&apos;images classique. Avancé affiche la timeline complète.</translation>
    </message>
    <message>
        <source>Timeline mode</source>
        <translation>Mode de timeline</translation>
    </message>
    <message>
        <source>Choose Simple for the classic frame strip or Advanced for the full timeline.</source>
        <translation>Choisissez Simple pour la bande d&apos;images classique ou Avancé pour la timeline complète.</translation>
    </message>
    <message>
        <source>Recent Scenes</source>
        <translation>Scènes récentes</translation>
    </message>
    <message>
        <source>Preset:</source>
        <translation>Préréglage :</translation>
    </message>
    <message>
        <source>New Project</source>
        <translation>Nouveau projet</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Ouvrir un projet</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Startup dialog for creating a project, opening a project, or selecting a recent scene.</source>
        <translation>Boîte de dialogue de démarrage pour créer un projet, ouvrir un projet ou choisir une scène récente.</translation>
    </message>
    <message>
        <source>Please choose a project file.</source>
        <translation>Veuillez choisir un fichier de projet.</translation>
    </message>
    <message>
        <source>Please choose a valid project file.</source>
        <translation>Veuillez choisir un fichier de projet valide.</translation>
    </message>
    <message>
        <source>No recent scenes</source>
        <translation>Aucune scène récente</translation>
    </message>
    <message>
        <source>Project Files (*.vkproj)</source>
        <translation>Fichiers de projet (*.vkproj)</translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <source>Move Tool: Move the Dots to Create an Animation.</source>
        <translation>Outil Déplacer : déplacez les points pour créer une animation.</translation>
    </message>
    <message>
        <source>%1%2Rotate</source>
        <translation>%1%2Pivoter</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Join or Unjoin Figures</source>
        <translation>%1 + %2 + glisser%3Joindre ou séparer des figures</translation>
    </message>
    <message>
        <source>%1%2Set or Clear Temp Root</source>
        <translation>%1%2Définir ou effacer la racine temporaire</translation>
    </message>
    <message>
        <source>%1 + %2%3Change the Main (Orange) Dot</source>
        <translation>%1 + %2%3Changer le point principal (orange)</translation>
    </message>
    <message>
        <source>%1 + %2 + Drag%3Connect Segments to Another Figure</source>
        <translation>%1 + %2 + glisser%3Connecter des segments à une autre figure</translation>
    </message>
    <message>
        <source>%1%2Detach Segments From a Figure</source>
        <translation>%1%2Détacher des segments d&apos;une figure</translation>
    </message>
    <message>
        <source>Edit Tool: Changes the properties of individual segments.</source>
        <translation>Outil Édition : modifie les propriétés de chaque segment.</translation>
    </message>
    <message>
        <source>Line Tool: Click + Drag to Add Lines</source>
        <translation>Outil Ligne : cliquez et glissez pour ajouter des lignes</translation>
    </message>
    <message>
        <source>Circle Tool: Click + Drag to Add Circles</source>
        <translation>Outil Cercle : cliquez et glissez pour ajouter des cercles</translation>
    </message>
    <message>
        <source>Draw Tool: Draw with brushes on the canvas</source>
        <translation>Outil Dessin : dessinez au pinceau sur le canevas</translation>
    </message>
    <message>
        <source>%1 + Click%2Pick a stroke to replace</source>
        <translation>%1 + clic%2Choisir un trait à remplacer</translation>
    </message>
    <message>
        <source>%1 + Click%2Add strokes to a drawing</source>
        <translation>%1 + clic%2Ajouter des traits à un dessin</translation>
    </message>
    <message>
        <source>Polyfill Tool: Click on the Dots to Create a Fill</source>
        <translation>Outil Remplissage polygonal : cliquez sur les points pour créer un remplissage</translation>
    </message>
    <message>
        <source>%1%2Finalize and Create the Fill</source>
        <translation>%1%2Terminer et créer le remplissage</translation>
    </message>
    <message>
        <source>%1%2Delete the Most Recent Dot</source>
        <translation>%1%2Supprimer le dernier point</translation>
    </message>
    <message>
        <source>%1%2Cancel Creating a Fill</source>
        <translation>%1%2Annuler la création du remplissage</translation>
    </message>
    <message>
        <source>Text Tool: Add Text To a Frame</source>
        <translation>Outil Texte : ajoutez du texte à une image</translation>
    </message>
    <message>
        <source>Camera Tool: Control the Camera</source>
        <translation>Outil Caméra : contrôlez la caméra</translation>
    </message>
    <message>
        <source>%1 + Click%2Reset the Camera Position</source>
        <translation>%1 + clic%2Réinitialiser la position de la caméra</translation>
    </message>
    <message>
        <source>%1 + %2%3Clear All Camera Info for the Frame</source>
        <translation>%1 + %2%3Effacer toutes les infos de caméra de l&apos;image</translation>
    </message>
    <message>
        <source>Pan Tool: Pans the workspace</source>
        <translation>Outil Main : déplace l&apos;espace de travail</translation>
    </message>
    <message>
        <source>IK Tool: Move the Dots to Create an Animation.</source>
        <translation>Outil IK : déplacez les points pour créer une animation.</translation>
    </message>
    <message>
        <source>%1%2Move entire chain</source>
        <translation>%1%2Déplacer toute la chaîne</translation>
    </message>
    <message>
        <source>%1 + %2%3Bypass the IK Tool</source>
        <translation>%1 + %2%3Contourner l&apos;outil IK</translation>
    </message>
    <message>
        <source>Tween Tool: Drag left toward the previous key, right toward the next.</source>
        <translation>Outil Interpolation : glissez à gauche vers la clé précédente, à droite vers la suivante.</translation>
    </message>
    <message>
        <source>Bucket Tool: Click enclosed areas to fill them.</source>
        <translation>Outil Pot : cliquez sur des zones fermées pour les remplir.</translation>
    </message>
    <message>
        <source>%1 + Click%2Add fills to a drawing</source>
        <translation>%1 + clic%2Ajouter des remplissages à un dessin</translation>
    </message>
    <message>
        <source>Eraser Tool: Draw to erase intersected segments.</source>
        <translation>Outil Gomme : dessinez pour effacer les segments croisés.</translation>
    </message>
    <message>
        <source>Blob Brush: Scribble to create a filled shape.</source>
        <translation>Pinceau goutte : gribouillez pour créer une forme remplie.</translation>
    </message>
    <message>
        <source>Sculpt Tool: Push, grab, smooth, or add noise to drawing strokes.</source>
        <translation>Outil Sculpter : poussez, saisissez, lissez ou ajoutez du bruit aux traits du dessin.</translation>
    </message>
    <message>
        <source>Shape Tool: Click and drag to create a shape.</source>
        <translation>Outil Forme : cliquez et glissez pour créer une forme.</translation>
    </message>
    <message>
        <source>%1%2Constrain to a square</source>
        <translation>%1%2Contraindre à un carré</translation>
    </message>
    <message>
        <source>Pencil Tool: Draw a series of line segments.</source>
        <translation>Outil Crayon : dessinez une suite de segments de ligne.</translation>
    </message>
    <message>
        <source>Pen Tool: Click to place points. Enter finishes, Esc cancels.</source>
        <translation>Outil Plume : cliquez pour placer des points. Entrée termine, Échap annule.</translation>
    </message>
    <message>
        <source>%1%2Snap to 15°</source>
        <translation>%1%2Aimanter à 15°</translation>
    </message>
    <message>
        <source>Handles Tool: Drag orange and red to set this clip&apos;s bone.</source>
        <translation>Outil Poignées : glissez l&apos;orange et le rouge pour définir l&apos;os de ce clip.</translation>
    </message>
    <message>
        <source>%1 + Drag orange%2Move clip</source>
        <translation>%1 + glisser l&apos;orange%2Déplacer le clip</translation>
    </message>
    <message>
        <source>%1 + Drag red%2Preview rotation</source>
        <translation>%1 + glisser le rouge%2Aperçu de la rotation</translation>
    </message>
    <message>
        <source>Right-click%1Vertical, Horizontal, or Flip</source>
        <translation>Clic droit%1Vertical, horizontal ou retourné</translation>
    </message>
    <message>
        <source>Width Tool: Click a stroke and drag up to thicken or down to thin.</source>
        <translation>Outil Épaisseur : cliquez sur un trait et glissez vers le haut pour l&apos;épaissir ou vers le bas pour l&apos;amincir.</translation>
    </message>
    <message>
        <source>Level: 1   Frame: 1</source>
        <translation>Niveau : 1   Image : 1</translation>
    </message>
    <message>
        <source>Info goes here.</source>
        <translation>Les infos s&apos;affichent ici.</translation>
    </message>
    <message>
        <source>FPS:</source>
        <translation>i/s :</translation>
    </message>
    <message>
        <source>%1 + %2 + Click%3Pick a color</source>
        <translation>%1 + %2 + clic%3Prélever une couleur</translation>
    </message>
    <message>
        <source>Strokes you draw will be added to this figure until you press Finish or Esc.</source>
        <translation>Les traits que vous dessinez seront ajoutés à cette figure jusqu&apos;à ce que vous appuyiez sur Terminer ou Échap.</translation>
    </message>
    <message>
        <source>  Playback: %1 / %2 fps</source>
        <translation>  Lecture : %1 / %2 i/s</translation>
    </message>
    <message>
        <source>Click on Existing Dots to Add Lines to a Figure</source>
        <translation>Cliquez sur des points existants pour ajouter des lignes à une figure</translation>
    </message>
    <message>
        <source>Click and Drag to Position the Camera</source>
        <translation>Cliquez et glissez pour placer la caméra</translation>
    </message>
    <message>
        <source>Click the Icons to Reset a Property</source>
        <translation>Cliquez sur les icônes pour réinitialiser une propriété</translation>
    </message>
    <message>
        <source>Bone Tool: Click a picture or clip, then drag out of a joint to add a bone.</source>
        <translation>Outil Os : cliquez sur une image ou un clip, puis tirez depuis une articulation pour ajouter un os.</translation>
    </message>
    <message>
        <source>Drag a joint%1Move it on the picture</source>
        <translation>Faire glisser une articulation%1La déplacer sur l&apos;image</translation>
    </message>
    <message>
        <source>Click a segment%1Bind it as a bone</source>
        <translation>Cliquer sur un segment%1Le lier comme os</translation>
    </message>
    <message>
        <source>Right-click%1Apply the rig to other frames</source>
        <translation>Clic droit%1Appliquer le squelette à d&apos;autres images</translation>
    </message>
</context>
<context>
    <name>StillImage</name>
    <message>
        <source>The picture is too large (%1 × %2 pixels).</source>
        <translation>L&apos;image est trop grande (%1 × %2 pixels).</translation>
    </message>
</context>
<context>
    <name>StopMotion</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Please start live view before using time lapse.</source>
        <translation>Veuillez démarrer la visée en direct avant d&apos;utiliser le time-lapse.</translation>
    </message>
    <message>
        <source>Cannot capture image: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>Impossible de capturer l&apos;image : le projet n&apos;a pas encore de dossier de capture. Ouvrez d&apos;abord l&apos;espace de travail Stop motion.</translation>
    </message>
    <message>
        <source>Cannot capture image unless live view is active.</source>
        <translation>Impossible de capturer une image si la visée en direct n&apos;est pas active.</translation>
    </message>
    <message>
        <source>Please start live view before capturing an image.</source>
        <translation>Veuillez démarrer la visée en direct avant de capturer une image.</translation>
    </message>
    <message>
        <source>Can&apos;t capture an image with focus check on.
Please click the Check button in the Settings tab.</source>
        <translation>Impossible de capturer une image avec le contrôle de mise au point activé.
Veuillez cliquer sur le bouton Contrôle dans l&apos;onglet Réglages.</translation>
    </message>
    <message>
        <source>The captured image could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>L&apos;image capturée n&apos;a pas pu être écrite dans « %1 ». Vérifiez que le disque a de la place et que le dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>Camera Access</source>
        <translation>Accès à la caméra</translation>
    </message>
    <message>
        <source>Vellumkin needs camera access for webcam capture.

Enable it in System Settings → Privacy &amp; Security → Camera, then click Refresh.</source>
        <translation>Vellumkin a besoin d&apos;accéder à la caméra pour la capture par webcam.

Activez-le dans Réglages Système → Confidentialité &amp; sécurité → Caméra, puis cliquez sur Actualiser.</translation>
    </message>
    <message>
        <source>Cannot take a test shot: the project has no capture folder yet. Open the Stop Motion workspace first.</source>
        <translation>Impossible de prendre une photo de test : le projet n&apos;a pas encore de dossier de capture. Ouvrez d&apos;abord l&apos;espace de travail Stop motion.</translation>
    </message>
    <message>
        <source>The test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>La photo de test n&apos;a pas pu être écrite dans « %1 ». Vérifiez que le disque dispose d&apos;espace libre et que le dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>Part of the test shot could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Une partie de la photo de test n&apos;a pas pu être écrite dans « %1 ». Vérifiez que le disque dispose d&apos;espace libre et que le dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read, and the file could not be set aside. The settings of this test shot were not recorded.</source>
        <translation>Les réglages de la photo de test dans « %1 » n&apos;ont pas pu être lus, et le fichier n&apos;a pas pu être mis de côté. Les réglages de cette photo de test n&apos;ont pas été enregistrés.</translation>
    </message>
    <message>
        <source>The test shot settings in &quot;%1&quot; could not be read. The file was kept as &quot;%2&quot; and a new one was started.</source>
        <translation>Les réglages de la photo de test dans « %1 » n&apos;ont pas pu être lus. Le fichier a été conservé sous « %2 » et un nouveau fichier a été créé.</translation>
    </message>
    <message>
        <source>The captured picture did not arrive from the camera in time. If the camera sends it before the next shot, it is still added to the captures; otherwise please capture again.</source>
        <translation>L&apos;image capturée n&apos;est pas arrivée de l&apos;appareil à temps. Si l&apos;appareil l&apos;envoie avant la prise suivante, elle est encore ajoutée aux captures ; sinon, capturez à nouveau.</translation>
    </message>
    <message>
        <source>The test shot did not arrive from the camera in time. If the camera still sends it, it is added to the test shots; otherwise please try again.</source>
        <translation>La photo de test n&apos;est pas arrivée de l&apos;appareil à temps. Si l&apos;appareil l&apos;envoie encore, elle est ajoutée aux photos de test ; sinon, veuillez réessayer.</translation>
    </message>
    <message>
        <source>The camera&apos;s file could not be put into &quot;%1&quot;. It was kept as &quot;%2&quot;.</source>
        <translation>Le fichier de l&apos;appareil n&apos;a pas pu être placé dans « %1 ». Il a été conservé sous « %2 ».</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Appareil</translation>
    </message>
    <message>
        <source>The camera refused to start live view. Check that it is set to take photos (not movies) and that no menu is open on it, then try again.</source>
        <translation>L&apos;appareil a refusé de lancer la visée en direct. Vérifiez qu&apos;il est réglé pour les photos (et non les vidéos) et qu&apos;aucun menu n&apos;y est ouvert, puis réessayez.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; is no longer available: live view stopped. Connect it again and choose it in the camera list.</source>
        <translation>La webcam « %1 » n&apos;est plus disponible : la visée en direct s&apos;est arrêtée. Rebranchez-la et choisissez-la dans la liste des appareils.</translation>
    </message>
    <message>
        <source>The camera could not be opened. Check that it is switched on and its cable is connected, then choose it again in the camera list.</source>
        <translation>L&apos;appareil n&apos;a pas pu être ouvert. Vérifiez qu&apos;il est allumé et que son câble est branché, puis choisissez-le de nouveau dans la liste des appareils.</translation>
    </message>
    <message>
        <source>The time lapse was stopped.</source>
        <translation>Le time-lapse a été arrêté.</translation>
    </message>
    <message>
        <source>Check that it can focus and that no menu is open on it, then try again.</source>
        <translation>Vérifiez que l&apos;appareil peut faire la mise au point et qu&apos;aucun menu n&apos;y est ouvert, puis réessayez.</translation>
    </message>
    <message>
        <source>The camera refused to take the test shot: %1.</source>
        <translation>L&apos;appareil a refusé de prendre la photo de test : %1.</translation>
    </message>
    <message>
        <source>The camera refused to take the picture: %1.</source>
        <translation>L&apos;appareil a refusé de prendre la photo : %1.</translation>
    </message>
    <message>
        <source>The time lapse was stopped: the last picture did not come from the camera.</source>
        <translation>Le time-lapse a été arrêté : la dernière photo n&apos;est pas arrivée de l&apos;appareil.</translation>
    </message>
    <message>
        <source>Part of the capture could not be written to &quot;%1&quot;. Check that the disk has room and the folder can be written to.</source>
        <translation>Une partie de la capture n&apos;a pas pu être écrite dans « %1 ». Vérifiez que le disque dispose d&apos;espace libre et que le dossier est accessible en écriture.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; could not be started: %2. Live view stopped.</source>
        <translation>La webcam « %1 » n&apos;a pas pu être démarrée : %2. La visée en direct s&apos;est arrêtée.</translation>
    </message>
    <message>
        <source>The webcam &quot;%1&quot; sent no picture: live view stopped. Check that no other program is using it, then start live view again.</source>
        <translation>La webcam « %1 » n&apos;a envoyé aucune image : la visée en direct s&apos;est arrêtée. Vérifiez qu&apos;aucun autre programme ne l&apos;utilise, puis relancez la visée en direct.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is no longer available: live view stopped. Switch it on or connect it again, then choose it in the camera list.</source>
        <translation>L&apos;appareil « %1 » n&apos;est plus disponible : la visée en direct s&apos;est arrêtée. Allumez-le ou rebranchez-le, puis choisissez-le dans la liste des appareils.</translation>
    </message>
    <message>
        <source>The camera &quot;%1&quot; is about to switch itself off: live view stopped.</source>
        <translation>L&apos;appareil « %1 » va s&apos;éteindre : la visée en direct s&apos;est arrêtée.</translation>
    </message>
</context>
<context>
    <name>StopMotionController</name>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Lumière</translation>
    </message>
    <message>
        <source>Tests</source>
        <translation>Tests</translation>
    </message>
    <message>
        <source>Start Live View</source>
        <translation>Démarrer la visée en direct</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>Resolution: </source>
        <translation>Résolution : </translation>
    </message>
    <message>
        <source>Camera Status</source>
        <translation>État de l&apos;appareil</translation>
    </message>
    <message>
        <source>Camera:</source>
        <translation>Appareil :</translation>
    </message>
    <message>
        <source>Expose as: </source>
        <translation>Exposer : </translation>
    </message>
    <message>
        <source>Move capture camera back one frame</source>
        <translation>Reculer la caméra de capture d&apos;une image</translation>
    </message>
    <message>
        <source>Move capture camera forward one frame</source>
        <translation>Avancer la caméra de capture d&apos;une image</translation>
    </message>
    <message>
        <source>Jump capture camera past the last stop-motion frame by the Expose as hold</source>
        <translation>Placer la caméra de capture après la dernière image stop motion, selon la valeur Exposer</translation>
    </message>
    <message>
        <source>Capture camera frame</source>
        <translation>Capturer l&apos;image de l&apos;appareil</translation>
    </message>
    <message>
        <source>Select a camera to change settings.</source>
        <translation>Sélectionnez un appareil pour modifier les réglages.</translation>
    </message>
    <message>
        <source>Camera Model</source>
        <translation>Modèle de l&apos;appareil</translation>
    </message>
    <message>
        <source>Camera Mode</source>
        <translation>Mode de l&apos;appareil</translation>
    </message>
    <message>
        <source>SHUTTER SPEED</source>
        <translation>OBTURATION</translation>
    </message>
    <message>
        <source>APERTURE</source>
        <translation>OUVERTURE</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>EXPOSURE</source>
        <translation>EXPOSITION</translation>
    </message>
    <message>
        <source>LIVE OFFSET</source>
        <translation>DÉCAL. VISÉE</translation>
    </message>
    <message>
        <source>Live View Offset</source>
        <translation>Décalage de la visée en direct</translation>
    </message>
    <message>
        <source>WHITE BALANCE</source>
        <translation>BAL. BLANCS</translation>
    </message>
    <message>
        <source>KELVIN</source>
        <translation>KELVIN</translation>
    </message>
    <message>
        <source>PICTURE STYLE</source>
        <translation>STYLE D&apos;IMAGE</translation>
    </message>
    <message>
        <source>IMAGE QUALITY</source>
        <translation>QUALITÉ IMAGE</translation>
    </message>
    <message>
        <source>Zoom in to check focus</source>
        <translation>Zoomer pour contrôler la mise au point</translation>
    </message>
    <message>
        <source>Set focus check location</source>
        <translation>Définir l&apos;emplacement du contrôle de mise au point</translation>
    </message>
    <message>
        <source>Test Shot</source>
        <translation>Photo de test</translation>
    </message>
    <message>
        <source>Manual Focus</source>
        <translation>Mise au point manuelle</translation>
    </message>
    <message>
        <source>Focus: </source>
        <translation>Mise au point : </translation>
    </message>
    <message>
        <source>Manual Exposure</source>
        <translation>Exposition manuelle</translation>
    </message>
    <message>
        <source>Exposure: </source>
        <translation>Exposition : </translation>
    </message>
    <message>
        <source>Brightness: </source>
        <translation>Luminosité : </translation>
    </message>
    <message>
        <source>Contrast: </source>
        <translation>Contraste : </translation>
    </message>
    <message>
        <source>Gain: </source>
        <translation>Gain : </translation>
    </message>
    <message>
        <source>Saturation: </source>
        <translation>Saturation : </translation>
    </message>
    <message>
        <source>Manual White Balance</source>
        <translation>Balance des blancs manuelle</translation>
    </message>
    <message>
        <source>Temp: </source>
        <translation>Temp. : </translation>
    </message>
    <message>
        <source>Sharpness: </source>
        <translation>Netteté : </translation>
    </message>
    <message>
        <source>Backlight Compensation</source>
        <translation>Compensation du contre-jour</translation>
    </message>
    <message>
        <source>Image adjust</source>
        <translation>Réglage de l&apos;image</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Black &amp; White</source>
        <translation>Noir &amp; blanc</translation>
    </message>
    <message>
        <source>Color type:</source>
        <translation>Type de couleur :</translation>
    </message>
    <message>
        <source>Capture Review Time</source>
        <translation>Durée de revue des captures</translation>
    </message>
    <message>
        <source>Review Time: </source>
        <translation>Durée de revue : </translation>
    </message>
    <message>
        <source>Chroma Key</source>
        <translation>Incrustation (chroma key)</translation>
    </message>
    <message>
        <source>Pick key color from the viewer or UI.</source>
        <translation>Prélever la couleur d&apos;incrustation dans la vue ou l&apos;interface.</translation>
    </message>
    <message>
        <source>Eyedropper</source>
        <translation>Pipette</translation>
    </message>
    <message>
        <source>Key Color:</source>
        <translation>Couleur d&apos;incrustation :</translation>
    </message>
    <message>
        <source>Tolerance:</source>
        <translation>Tolérance :</translation>
    </message>
    <message>
        <source>Softness:</source>
        <translation>Adoucissement :</translation>
    </message>
    <message>
        <source>Time Lapse</source>
        <translation>Time-lapse</translation>
    </message>
    <message>
        <source>Interval (sec): </source>
        <translation>Intervalle (s) : </translation>
    </message>
    <message>
        <source>Blackout all Screens</source>
        <translation>Assombrir tous les écrans</translation>
    </message>
    <message>
        <source>Screen 1</source>
        <translation>Écran 1</translation>
    </message>
    <message>
        <source>Screen 2</source>
        <translation>Écran 2</translation>
    </message>
    <message>
        <source>Screen 3</source>
        <translation>Écran 3</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>No camera detected.</source>
        <translation>Aucun appareil détecté.</translation>
    </message>
    <message>
        <source>No camera detected</source>
        <translation>Aucun appareil détecté</translation>
    </message>
    <message>
        <source>- Select camera -</source>
        <translation>- Choisir un appareil -</translation>
    </message>
    <message>
        <source>Stop Live View</source>
        <translation>Arrêter la visée en direct</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Mode: %1</source>
        <translation>Mode : %1</translation>
    </message>
    <message>
        <source>insert webcam name here</source>
        <translation>nom de la webcam</translation>
    </message>
    <message>
        <source>Mode: %1 - Battery: %2</source>
        <translation>Mode : %1 - Batterie : %2</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Aucun son</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Choose or record the sound heard while the frames play.</source>
        <translation>Choisir ou enregistrer le son entendu pendant la lecture des images.</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Play the frames without a sound.</source>
        <translation>Lire les images sans son.</translation>
    </message>
    <message>
        <source>Sound volume</source>
        <translation>Volume du son</translation>
    </message>
    <message>
        <source>Volume: </source>
        <translation>Volume : </translation>
    </message>
    <message>
        <source>it is too long, the program holds at most 2 GB of one sound (about 100 minutes of stereo at 44,100 Hz)</source>
        <translation>il est trop long, le programme garde au plus 2 Go d&apos;un son (environ 100 minutes en stéréo à 44 100 Hz)</translation>
    </message>
    <message>
        <source>its sample rate is outside 1,000 to 384,000 Hz</source>
        <translation>sa fréquence d&apos;échantillonnage est hors de 1 000 à 384 000 Hz</translation>
    </message>
    <message>
        <source>it is damaged: its header promises more sound than the file holds</source>
        <translation>il est endommagé : son en-tête annonce plus de son que le fichier n&apos;en contient</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>il ne contient aucun son</translation>
    </message>
    <message>
        <source>it is not a WAV file the program reads</source>
        <translation>ce n&apos;est pas un fichier WAV que le programme lit</translation>
    </message>
    <message>
        <source>%1 cannot be played: %2</source>
        <translation>%1 ne peut pas être joué : %2</translation>
    </message>
</context>
<context>
    <name>StopMotionControls</name>
    <message>
        <source>Stop Motion controls</source>
        <translation>Commandes stop motion</translation>
    </message>
    <message>
        <source>Capture, live-view onion, and preview quality controls.</source>
        <translation>Commandes de capture, de pelure d&apos;oignon sur la visée en direct et de qualité d&apos;aperçu.</translation>
    </message>
    <message>
        <source>Capture the current live view / camera frame</source>
        <translation>Capturer l&apos;image actuelle de la visée en direct / de l&apos;appareil</translation>
    </message>
    <message>
        <source>Previous capture opacity over live view (higher = stronger onion)</source>
        <translation>Opacité de la capture précédente sur la visée en direct (plus haut = pelure plus marquée)</translation>
    </message>
    <message>
        <source>Start Capturing</source>
        <translation>Démarrer la capture</translation>
    </message>
    <message>
        <source>Stop Capturing</source>
        <translation>Arrêter la capture</translation>
    </message>
</context>
<context>
    <name>StopMotionSession</name>
    <message>
        <source>Stop Motion</source>
        <translation>Stop motion</translation>
    </message>
    <message numerus="yes">
        <source>… and %n more</source>
        <translation>
            <numerusform>… et %n de plus</numerusform>
            <numerusform>… et %n de plus</numerusform>
        </translation>
    </message>
    <message>
        <source>Captures Not Moved</source>
        <translation>Captures non déplacées</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>%n fichier de capture n&apos;a pas pu être déplacé à côté du projet dans « %1 ». Il reste dans « %2 » :
%3</numerusform>
            <numerusform>%n fichiers de capture n&apos;ont pas pu être déplacés à côté du projet dans « %1 ». Ils restent dans « %2 » :
%3</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsaved Stop Motion Captures</source>
        <translation>Captures stop motion non enregistrées</translation>
    </message>
    <message>
        <source>An earlier run of the program ended while an unsaved project had stop-motion captures. Save them into this new project, discard them, or cancel to keep them for later?</source>
        <translation>Une session précédente du programme s&apos;est terminée alors qu&apos;un projet non enregistré avait des captures stop motion. Les enregistrer dans ce nouveau projet, les abandonner, ou annuler pour les garder pour plus tard ?</translation>
    </message>
    <message>
        <source>Captures Not Copied</source>
        <translation>Captures non copiées</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;:
%3</source>
        <translation>
            <numerusform>%n fichier de capture n&apos;a pas pu être copié dans le dossier de captures du projet « %1 » ; le projet n&apos;y a donc pas été enregistré. Il reste tel quel, avec ses captures dans « %2 » :
%3</numerusform>
            <numerusform>%n fichiers de capture n&apos;ont pas pu être copiés dans le dossier de captures du projet « %1 » ; le projet n&apos;y a donc pas été enregistré. Il reste tel quel, avec ses captures dans « %2 » :
%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not be moved back from &quot;%1&quot; after the failed save. They stay there:
%2</source>
        <translation>
            <numerusform>%n fichier de capture n&apos;a pas pu être ramené depuis « %1 » après l&apos;échec de l&apos;enregistrement. Il y reste :
%2</numerusform>
            <numerusform>%n fichiers de capture n&apos;ont pas pu être ramenés depuis « %1 » après l&apos;échec de l&apos;enregistrement. Ils y restent :
%2</numerusform>
        </translation>
    </message>
    <message>
        <source>The captures in &quot;%1&quot; could not be taken into this project: the folder is in use or not a private folder of yours. They stay there.</source>
        <translation>Les captures de « %1 » n&apos;ont pas pu être reprises dans ce projet : le dossier est utilisé ou n&apos;est pas un dossier privé à vous. Elles y restent.</translation>
    </message>
    <message numerus="yes">
        <source>%n capture file(s) could not join this project: another has the same name. They stay where they are and are offered again at the next start:
%1</source>
        <translation>
            <numerusform>%n fichier de capture n&apos;a pas pu rejoindre ce projet : un fichier du même nom existe déjà. Il reste où il est et sera de nouveau proposé au prochain démarrage :
%1</numerusform>
            <numerusform>%n fichiers de capture n&apos;ont pas pu rejoindre ce projet : des fichiers du même nom existent déjà. Ils restent où ils sont et seront de nouveau proposés au prochain démarrage :
%1</numerusform>
        </translation>
    </message>
    <message>
        <source>The capture files could not be moved beside the project into &quot;%1&quot;. They stay in &quot;%2&quot;.</source>
        <translation>Les fichiers de capture n&apos;ont pas pu être déplacés à côté du projet dans « %1 ». Ils restent dans « %2 ».</translation>
    </message>
    <message>
        <source>The capture files could not be copied into the project&apos;s capture folder &quot;%1&quot;, so the project was not saved there. It stays as it was, its captures in &quot;%2&quot;.</source>
        <translation>Les fichiers de capture n&apos;ont pas pu être copiés dans le dossier de capture du projet « %1 » : le projet n&apos;y a donc pas été enregistré. Il reste tel quel, avec ses captures dans « %2 ».</translation>
    </message>
</context>
<context>
    <name>StopMotionTestShotsPage</name>
    <message>
        <source>Width: %1</source>
        <translation>Largeur : %1</translation>
    </message>
    <message>
        <source>Height: %1</source>
        <translation>Hauteur : %1</translation>
    </message>
    <message>
        <source>Aperture: %1</source>
        <translation>Ouverture : %1</translation>
    </message>
    <message>
        <source>Shutter Speed: %1</source>
        <translation>Vitesse d&apos;obturation : %1</translation>
    </message>
    <message>
        <source>ISO: %1</source>
        <translation>ISO : %1</translation>
    </message>
    <message>
        <source>Picture Style: %1</source>
        <translation>Style d&apos;image : %1</translation>
    </message>
    <message>
        <source>Image Quality: %1</source>
        <translation>Qualité d&apos;image : %1</translation>
    </message>
    <message>
        <source>White Balance: %1</source>
        <translation>Balance des blancs : %1</translation>
    </message>
    <message>
        <source>Color Temperature: %1</source>
        <translation>Température de couleur : %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushLibrary</name>
    <message>
        <source>Copy of %1</source>
        <translation>Copie de %1</translation>
    </message>
</context>
<context>
    <name>StrokeBrushPanelWidget</name>
    <message>
        <source>Drag to reorder. Right-click for preset actions.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Glisser pour réordonner. Clic droit pour les actions du préréglage.
Ctrl+clic ou Maj+clic pour en sélectionner plusieurs, puis clic droit pour supprimer.</translation>
    </message>
    <message>
        <source>Right-click to delete this custom stamp.
Ctrl+click or Shift+click to select multiple, then right-click to delete.</source>
        <translation>Clic droit pour supprimer ce tampon personnalisé.
Ctrl+clic ou Maj+clic pour en sélectionner plusieurs, puis clic droit pour supprimer.</translation>
    </message>
    <message>
        <source>Delete %1 Selected Presets…</source>
        <translation>Supprimer les %1 préréglages sélectionnés…</translation>
    </message>
    <message>
        <source>Update with Current Settings</source>
        <translation>Mettre à jour avec les réglages actuels</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Renommer…</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Export preset…</source>
        <translation>Exporter le préréglage…</translation>
    </message>
    <message>
        <source>Delete…</source>
        <translation>Supprimer…</translation>
    </message>
    <message>
        <source>Rename Preset</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Delete Preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Delete preset &quot;%1&quot;?</source>
        <translation>Supprimer le préréglage « %1 » ?</translation>
    </message>
    <message>
        <source>%1 presets</source>
        <translation>%1 préréglages</translation>
    </message>
    <message>
        <source>Delete Presets</source>
        <translation>Supprimer les préréglages</translation>
    </message>
    <message>
        <source>Delete %1 selected presets?

%2</source>
        <translation>Supprimer les %1 préréglages sélectionnés ?

%2</translation>
    </message>
    <message>
        <source>Export Brush Preset</source>
        <translation>Exporter le préréglage de pinceau</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush);;All files (*)</source>
        <translation>Packs de pinceaux (*.vkbrush);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Delete %1 Selected Custom Stamps…</source>
        <translation>Supprimer les %1 tampons personnalisés sélectionnés…</translation>
    </message>
    <message>
        <source>Delete custom stamp…</source>
        <translation>Supprimer le tampon personnalisé…</translation>
    </message>
    <message>
        <source>Delete custom stamp &quot;%1&quot;?

This removes the imported PNG(s) from your library and any saved presets that use this stamp. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>Supprimer le tampon personnalisé « %1 » ?

Cela retire le ou les PNG importés de votre bibliothèque ainsi que les préréglages enregistrés qui utilisent ce tampon. Les traits déjà présents dans ce projet gardent leur copie intégrée à l&apos;enregistrement du fichier.</translation>
    </message>
    <message>
        <source>Delete Custom Stamp</source>
        <translation>Supprimer le tampon personnalisé</translation>
    </message>
    <message>
        <source>%1 custom stamps</source>
        <translation>%1 tampons personnalisés</translation>
    </message>
    <message>
        <source>Delete %1 selected custom stamps?

%2

This removes the imported PNG(s) from your library and any saved presets that use them. Strokes already in this project keep their embedded copy when the file is saved.</source>
        <translation>Supprimer les %1 tampons personnalisés sélectionnés ?

%2

Cela retire le ou les PNG importés de votre bibliothèque ainsi que les préréglages enregistrés qui les utilisent. Les traits déjà présents dans ce projet gardent leur copie intégrée à l&apos;enregistrement du fichier.</translation>
    </message>
    <message>
        <source>Delete Custom Stamps</source>
        <translation>Supprimer les tampons personnalisés</translation>
    </message>
    <message>
        <source>Could not delete: %1</source>
        <translation>Suppression impossible : %1</translation>
    </message>
    <message>
        <source>The brush library could not be saved.</source>
        <translation>La bibliothèque de pinceaux n&apos;a pas pu être enregistrée.</translation>
    </message>
    <message>
        <source>Import Brush Pack</source>
        <translation>Importer un pack de pinceaux</translation>
    </message>
    <message>
        <source>Brush packs (*.vkbrush *.abr);;Brush packs (*.vkbrush);;Adobe brush presets (*.abr);;All files (*)</source>
        <translation>Packs de pinceaux (*.vkbrush *.abr);;Packs de pinceaux (*.vkbrush);;Préréglages de pinceaux Adobe (*.abr);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>%1

The stamps and textures this pack brought can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Les tampons et textures apportés par ce pack sont utilisables jusqu&apos;à la fermeture de Vellumkin, mais manqueront au prochain démarrage.</translation>
    </message>
    <message>
        <source>Imported %1 preset(s).

%2</source>
        <translation>Préréglage(s) importé(s) : %1.

%2</translation>
    </message>
    <message>
        <source>No brush presets were imported.</source>
        <translation>Aucun préréglage de pinceau n&apos;a été importé.</translation>
    </message>
    <message>
        <source>Import Stamp Images</source>
        <translation>Importer des images de tampon</translation>
    </message>
    <message>
        <source>PNG images (*.png);;All files (*)</source>
        <translation>Images PNG (*.png);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Import Custom Stamp</source>
        <translation>Importer un tampon personnalisé</translation>
    </message>
    <message>
        <source>%1

The stamp can be used until Vellumkin closes, but will be missing the next time it starts.</source>
        <translation>%1

Le tampon est utilisable jusqu&apos;à la fermeture de Vellumkin, mais manquera au prochain démarrage.</translation>
    </message>
    <message>
        <source>Imported 1 stamp variant.</source>
        <translation>1 variante de tampon importée.</translation>
    </message>
    <message>
        <source>Imported %1 stamp variants.</source>
        <translation>%1 variantes de tampon importées.</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Scatter</source>
        <translation>Dispersion</translation>
    </message>
    <message>
        <source>Angle jitter</source>
        <translation>Var. angle</translation>
    </message>
    <message>
        <source>Scale jitter</source>
        <translation>Var. échelle</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Hue jitter</source>
        <translation>Var. teinte</translation>
    </message>
    <message>
        <source>Light jitter</source>
        <translation>Var. lumin.</translation>
    </message>
    <message>
        <source>Sat jitter</source>
        <translation>Var. satur.</translation>
    </message>
    <message>
        <source>Alpha jitter</source>
        <translation>Var. alpha</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Proportions</translation>
    </message>
    <message>
        <source>End fade</source>
        <translation>Fondu final</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>Reset brush settings to defaults</source>
        <translation>Rétablir les réglages par défaut du pinceau</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Save the current brush settings as a named preset</source>
        <translation>Enregistrer les réglages actuels du pinceau comme préréglage nommé</translation>
    </message>
    <message>
        <source>Save preset</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Import PNG images as a custom stamp brush</source>
        <translation>Importer des images PNG comme pinceau à tampon personnalisé</translation>
    </message>
    <message>
        <source>Image stamp</source>
        <translation>Tampon image</translation>
    </message>
    <message>
        <source>Import a brush preset or library pack (.vkbrush or Adobe .abr)</source>
        <translation>Importer un préréglage de pinceau ou un pack de bibliothèque (.vkbrush ou Adobe .abr)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export the current brush and its settings</source>
        <translation>Exporter le pinceau actuel et ses réglages</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Show or hide brush adjustment controls</source>
        <translation>Afficher ou masquer les réglages du pinceau</translation>
    </message>
    <message>
        <source>Adjust brush</source>
        <translation>Régler le pinceau</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Follow stroke</source>
        <translation>Suivre le trait</translation>
    </message>
    <message>
        <source>Lock to stroke</source>
        <translation>Verrouiller sur le trait</translation>
    </message>
    <message>
        <source>Save Brush Preset</source>
        <translation>Enregistrer le préréglage de pinceau</translation>
    </message>
    <message>
        <source>Brush Library</source>
        <translation>Bibliothèque de pinceaux</translation>
    </message>
    <message>
        <source>Importing brushes…</source>
        <translation>Importation des pinceaux…</translation>
    </message>
    <message>
        <source>Export All Presets…</source>
        <translation>Exporter tous les préréglages…</translation>
    </message>
    <message>
        <source>Export Brush Library</source>
        <translation>Exporter la bibliothèque de pinceaux</translation>
    </message>
    <message>
        <source>Imported %1 preset(s); %2 could not be imported.</source>
        <translation>Préréglage(s) importé(s) : %1 ; non importé(s) : %2.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s), %2 texture(s) and no presets.</source>
        <translation>%1 tampon(s) et %2 texture(s) importé(s), aucun préréglage.</translation>
    </message>
    <message>
        <source>Imported %1 stamp(s) and no presets.</source>
        <translation>%1 tampon(s) importé(s), aucun préréglage.</translation>
    </message>
    <message>
        <source>Imported %1 texture(s) and no presets.</source>
        <translation>%1 texture(s) importée(s), aucun préréglage.</translation>
    </message>
</context>
<context>
    <name>SwatchEditorPopup</name>
    <message>
        <source>Swatch name</source>
        <translation>Nom de l&apos;échantillon</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Edit swatch: %1</source>
        <translation>Modifier l&apos;échantillon : %1</translation>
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
        <translation>Le dossier des captures des projets non enregistrés « %1 » n&apos;est pas un dossier privé à vous (c&apos;est un lien, il appartient à quelqu&apos;un d&apos;autre ou il est ouvert aux autres).</translation>
    </message>
    <message>
        <source>The folder for captures of unsaved projects &quot;%1&quot; was replaced by something that is not a private folder.</source>
        <translation>Le dossier des captures des projets non enregistrés « %1 » a été remplacé par quelque chose qui n&apos;est pas un dossier privé.</translation>
    </message>
    <message>
        <source>No folder for captures of unsaved projects could be made in &quot;%1&quot;.</source>
        <translation>Aucun dossier pour les captures des projets non enregistrés n&apos;a pu être créé dans « %1 ».</translation>
    </message>
</context>
<context>
    <name>TextPopup</name>
    <message>
        <source>Add Text</source>
        <translation>Ajouter du texte</translation>
    </message>
    <message>
        <source>Text: </source>
        <translation>Texte : </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Timeline</name>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Timeline panel containing the frame strip.</source>
        <translation>Panneau Timeline contenant la bande d&apos;images.</translation>
    </message>
</context>
<context>
    <name>TimelineSections</name>
    <message>
        <source>The thumbnail of frame %1 is too large for a file this small.</source>
        <translation>La vignette de l&apos;image %1 est trop grande pour un fichier aussi petit.</translation>
    </message>
</context>
<context>
    <name>Toolbar</name>
    <message>
        <source>Tools toolbar</source>
        <translation>Barre des outils</translation>
    </message>
    <message>
        <source>Tool buttons for selecting the current editing mode.</source>
        <translation>Boutons d&apos;outils pour choisir le mode d&apos;édition actuel.</translation>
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
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Fills</source>
        <translation>Remplissages</translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>To Intersection</source>
        <translation>Jusqu&apos;à l&apos;intersection</translation>
    </message>
    <message>
        <source>Eraser removal mode</source>
        <translation>Mode de suppression de la gomme</translation>
    </message>
    <message>
        <source>Eraser mode</source>
        <translation>Mode de la gomme</translation>
    </message>
    <message>
        <source>Standard: trim lines and subtract from fills. Lines: trim unfilled strokes only. Fills: subtract from filled shapes only. Segment: remove whole intersected segments. Figure: remove whole figures touched by the eraser. To Intersection: erase the whole stroke or segment span back to its nearest crossing with other ink.</source>
        <translation>Standard : coupe les lignes et soustrait des remplissages. Lignes : coupe uniquement les traits non remplis. Remplissages : soustrait uniquement des formes remplies. Segment : supprime les segments croisés en entier. Figure : supprime les figures entières touchées par la gomme. Jusqu&apos;à l&apos;intersection : efface tout le trait ou la portion de segment jusqu&apos;à son croisement le plus proche avec un autre tracé.</translation>
    </message>
    <message>
        <source>Top toolbar</source>
        <translation>Barre d&apos;outils supérieure</translation>
    </message>
    <message>
        <source>Application menu bar and contextual drawing options.</source>
        <translation>Barre de menus de l&apos;application et options de dessin contextuelles.</translation>
    </message>
    <message>
        <source>Application menu bar</source>
        <translation>Barre de menus de l&apos;application</translation>
    </message>
    <message>
        <source>Width: </source>
        <translation>Épaisseur : </translation>
    </message>
    <message>
        <source>Precision: </source>
        <translation>Précision : </translation>
    </message>
    <message>
        <source>Smoothing: </source>
        <translation>Lissage : </translation>
    </message>
    <message>
        <source>Color: </source>
        <translation>Couleur : </translation>
    </message>
    <message>
        <source>Set segment or brush thickness ([ / ])</source>
        <translation>Définir l&apos;épaisseur du segment ou du pinceau ([ / ])</translation>
    </message>
    <message>
        <source>Thickness</source>
        <translation>Épaisseur</translation>
    </message>
    <message>
        <source>Adjusts the active segment or brush thickness. Use [ and ] to change size.</source>
        <translation>Règle l&apos;épaisseur du segment actif ou du pinceau. Utilisez [ et ] pour changer la taille.</translation>
    </message>
    <message>
        <source>Set draw precision</source>
        <translation>Définir la précision du dessin</translation>
    </message>
    <message>
        <source>Precision</source>
        <translation>Précision</translation>
    </message>
    <message>
        <source>Adjusts drawing precision for the draw tool.</source>
        <translation>Règle la précision de dessin de l&apos;outil Dessin.</translation>
    </message>
    <message>
        <source>Smooth variable-width stroke transitions</source>
        <translation>Lisser les transitions des traits à épaisseur variable</translation>
    </message>
    <message>
        <source>Stroke smoothing</source>
        <translation>Lissage du trait</translation>
    </message>
    <message>
        <source>Adjusts smoothing used when building draw-stroke outlines.</source>
        <translation>Règle le lissage utilisé pour construire les contours des traits dessinés.</translation>
    </message>
    <message>
        <source>Stabilize: </source>
        <translation>Stabiliser : </translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake</source>
        <translation>Réduire les tremblements du stylet et de la main</translation>
    </message>
    <message>
        <source>Stabilization</source>
        <translation>Stabilisation</translation>
    </message>
    <message>
        <source>Applies Gaussian smoothing to raw stroke points to reduce jitter.</source>
        <translation>Applique un lissage gaussien aux points bruts du trait pour réduire les tremblements.</translation>
    </message>
    <message>
        <source>Snap the brush to nearby strokes. Alt temporarily inverts. Release near the start to close the stroke.</source>
        <translation>Aimanter le pinceau aux traits proches. Alt inverse temporairement. Relâchez près du début pour fermer le trait.</translation>
    </message>
    <message>
        <source>Snap</source>
        <translation>Magnétisme</translation>
    </message>
    <message>
        <source>Snaps the Draw brush to nearby existing strokes and can close a stroke on itself.</source>
        <translation>Aimante le pinceau Dessin aux traits existants proches et peut refermer un trait sur lui-même.</translation>
    </message>
    <message>
        <source>Snap distance in screen pixels. Smaller values require a closer approach.</source>
        <translation>Distance d&apos;aimantation en pixels d&apos;écran. Des valeurs plus petites exigent une approche plus proche.</translation>
    </message>
    <message>
        <source>Snap distance</source>
        <translation>Distance d&apos;aimantation</translation>
    </message>
    <message>
        <source>How close the pen must be to snap to a nearby stroke or to close on itself.</source>
        <translation>Distance à laquelle le stylet doit se trouver pour s&apos;aimanter à un trait proche ou se refermer sur lui-même.</translation>
    </message>
    <message>
        <source>Reduce pen jitter and hand shake while erasing</source>
        <translation>Réduire les tremblements du stylet et de la main pendant l&apos;effacement</translation>
    </message>
    <message>
        <source>Eraser stabilization</source>
        <translation>Stabilisation de la gomme</translation>
    </message>
    <message>
        <source>Trails the eraser behind the cursor to smooth hand shake in real time.</source>
        <translation>Fait traîner la gomme derrière le curseur pour lisser les tremblements de la main en temps réel.</translation>
    </message>
    <message>
        <source>IK Length: </source>
        <translation>Longueur IK : </translation>
    </message>
    <message>
        <source>IK chain length (Alt: full chain)</source>
        <translation>Longueur de la chaîne IK (Alt : chaîne complète)</translation>
    </message>
    <message>
        <source>IK chain length</source>
        <translation>Longueur de la chaîne IK</translation>
    </message>
    <message>
        <source>Sets how many parent segments are included in a normal IK drag. Alt still uses the full chain.</source>
        <translation>Définit combien de segments parents sont inclus dans un glissement IK normal. Alt utilise toujours la chaîne complète.</translation>
    </message>
    <message>
        <source>Reach: </source>
        <translation>Portée : </translation>
    </message>
    <message>
        <source>How far apart clips can be before a placeholder bone is created. Increase this for wide figures such as broad shoulders.</source>
        <translation>Distance maximale entre les clips avant la création d&apos;un os de liaison. Augmentez-la pour les figures larges, par exemple aux épaules carrées.</translation>
    </message>
    <message>
        <source>Placeholder reach</source>
        <translation>Portée de liaison</translation>
    </message>
    <message>
        <source>Sets the maximum distance for creating placeholder bones between clips in the Handles tool.</source>
        <translation>Définit la distance maximale de création des os de liaison entre les clips dans l&apos;outil Poignées.</translation>
    </message>
    <message>
        <source>Stroke color</source>
        <translation>Couleur du trait</translation>
    </message>
    <message>
        <source>Opens the color picker for the active stroke or polyfill color.</source>
        <translation>Ouvre le sélecteur de couleur pour la couleur active du trait ou du remplissage polygonal.</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>Couleur de remplissage</translation>
    </message>
    <message>
        <source>Opens the color picker for the active fill color.</source>
        <translation>Ouvre le sélecteur de couleur pour la couleur de remplissage active.</translation>
    </message>
    <message>
        <source>Remove Last Point</source>
        <translation>Retirer le dernier point</translation>
    </message>
    <message>
        <source>Remove the most recently added polyfill point</source>
        <translation>Retirer le dernier point ajouté au remplissage polygonal</translation>
    </message>
    <message>
        <source>Remove last polyfill point</source>
        <translation>Retirer le dernier point du remplissage polygonal</translation>
    </message>
    <message>
        <source>Finalize Polyfill</source>
        <translation>Terminer le remplissage polygonal</translation>
    </message>
    <message>
        <source>Create the current polyfill from the selected points</source>
        <translation>Créer le remplissage polygonal à partir des points sélectionnés</translation>
    </message>
    <message>
        <source>Finalize polyfill</source>
        <translation>Terminer le remplissage polygonal</translation>
    </message>
    <message>
        <source>Add Bone</source>
        <translation>Ajouter un os</translation>
    </message>
    <message>
        <source>Drag on the picture to pull out a bone. Drag the white root joint to move the root.</source>
        <translation>Glissez sur l&apos;image pour tirer un os. Glissez l&apos;articulation racine blanche pour déplacer la racine.</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>Droit</translation>
    </message>
    <message>
        <source>Curved</source>
        <translation>Courbe</translation>
    </message>
    <message>
        <source>Use straight bones or smooth curved guides for this image or clip</source>
        <translation>Utiliser des os droits ou des guides courbes lissés pour cette image ou ce clip</translation>
    </message>
    <message>
        <source>Bone chain mode</source>
        <translation>Mode de chaîne d&apos;os</translation>
    </message>
    <message>
        <source>Flexi</source>
        <translation>Flexi</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Which style deform to use. Flexi is great for drawings. Image deforms images better.</source>
        <translation>Déformation à utiliser. Flexi est idéal pour les dessins. Image déforme mieux les images.</translation>
    </message>
    <message>
        <source>Mesh solver</source>
        <translation>Solveur de maillage</translation>
    </message>
    <message>
        <source>Reset Curves</source>
        <translation>Réinitialiser les courbes</translation>
    </message>
    <message>
        <source>Restore automatic curved-bone handles for the entire skeleton</source>
        <translation>Rétablir les poignées automatiques des os courbes pour tout le squelette</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete the selected bone and attach its children to the bone&apos;s parent</source>
        <translation>Supprimer l&apos;os sélectionné et rattacher ses enfants au parent de l&apos;os</translation>
    </message>
    <message>
        <source>Delete Children</source>
        <translation>Supprimer avec les enfants</translation>
    </message>
    <message>
        <source>Delete the selected bone and its skeleton descendants</source>
        <translation>Supprimer l&apos;os sélectionné et ses descendants dans le squelette</translation>
    </message>
    <message>
        <source>Paint Rigid</source>
        <translation>Peindre la rigidité</translation>
    </message>
    <message>
        <source>Paint parts of this image or clip that keep their shape in the mesh solve. Flex clears that paint.</source>
        <translation>Peindre les parties de cette image ou de ce clip qui gardent leur forme lors du calcul du maillage. Souple efface cette peinture.</translation>
    </message>
    <message>
        <source>Flex</source>
        <translation>Souple</translation>
    </message>
    <message>
        <source>The brush clears painted rigidity, so that area can bend again.</source>
        <translation>Le pinceau efface la rigidité peinte, pour que la zone puisse de nouveau se plier.</translation>
    </message>
    <message>
        <source>Size: </source>
        <translation>Taille : </translation>
    </message>
    <message>
        <source>Rigidity brush size in picture pixels.</source>
        <translation>Taille du pinceau de rigidité en pixels de l&apos;image.</translation>
    </message>
    <message>
        <source>Rigidity brush size</source>
        <translation>Taille du pinceau de rigidité</translation>
    </message>
    <message>
        <source>Edge: </source>
        <translation>Arête : </translation>
    </message>
    <message>
        <source>Triangle size for the selected image or clip, in picture pixels. Smaller edges follow bends more closely. Other meshes on the frame keep their own size.</source>
        <translation>Taille des triangles pour l&apos;image ou le clip sélectionné, en pixels de l&apos;image. Des arêtes plus petites suivent mieux les courbures. Les autres maillages de l&apos;image gardent leur propre taille.</translation>
    </message>
    <message>
        <source>Mesh edge length</source>
        <translation>Longueur des arêtes du maillage</translation>
    </message>
    <message>
        <source>Bone edits change the current frame, or every selected frame. Right-click to apply the rig to other frames.</source>
        <translation>Les modifications des os changent l&apos;image actuelle, ou chaque image sélectionnée. Clic droit pour appliquer le rig à d&apos;autres images.</translation>
    </message>
    <message>
        <source>Cancel Polyfill</source>
        <translation>Annuler le remplissage polygonal</translation>
    </message>
    <message>
        <source>Cancel the current polyfill creation</source>
        <translation>Annuler la création du remplissage polygonal en cours</translation>
    </message>
    <message>
        <source>Cancel polyfill</source>
        <translation>Annuler le remplissage polygonal</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Déplacer</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Solo Rotate</source>
        <translation>Pivoter seul</translation>
    </message>
    <message>
        <source>Free</source>
        <translation>Libre</translation>
    </message>
    <message>
        <source>Move tool drag mode</source>
        <translation>Mode de glissement de l&apos;outil Déplacer</translation>
    </message>
    <message>
        <source>Move drag mode</source>
        <translation>Mode de glissement</translation>
    </message>
    <message>
        <source>Move translates the selection. Rotate latches figure rotation (like holding Shift). Solo rotates the selected segment without its children (like holding Alt and Shift). Free moves a segment endpoint with length and rotation (like right-dragging).</source>
        <translation>Déplacer translate la sélection. Pivoter verrouille la rotation de la figure (comme en maintenant Maj). Seul fait pivoter le segment sélectionné sans ses enfants (comme en maintenant Alt et Maj). Libre déplace l&apos;extrémité d&apos;un segment en longueur et en rotation (comme un glissement au clic droit).</translation>
    </message>
    <message>
        <source>Split Figure</source>
        <translation>Scinder la figure</translation>
    </message>
    <message>
        <source>Split segment into new figure</source>
        <translation>Séparer le segment en une nouvelle figure</translation>
    </message>
    <message>
        <source>Split figure</source>
        <translation>Scinder la figure</translation>
    </message>
    <message>
        <source>Breaks the selected segment branch away from the current figure into a new figure.</source>
        <translation>Détache la branche du segment sélectionné de la figure actuelle pour en faire une nouvelle figure.</translation>
    </message>
    <message>
        <source>Set Temp Root</source>
        <translation>Racine temporaire</translation>
    </message>
    <message>
        <source>Set temporary figure root</source>
        <translation>Définir la racine temporaire de la figure</translation>
    </message>
    <message>
        <source>Set temp root</source>
        <translation>Définir la racine temporaire</translation>
    </message>
    <message>
        <source>Sets or clears the temporary root used for figure movement and IK.</source>
        <translation>Définit ou efface la racine temporaire utilisée pour le déplacement de la figure et l&apos;IK.</translation>
    </message>
    <message>
        <source>Change Root</source>
        <translation>Changer la racine</translation>
    </message>
    <message>
        <source>Make the selected segment the figure&apos;s permanent root</source>
        <translation>Faire du segment sélectionné la racine permanente de la figure</translation>
    </message>
    <message>
        <source>Change root</source>
        <translation>Changer la racine</translation>
    </message>
    <message>
        <source>Permanently changes the figure&apos;s root to the selected segment, rebuilding the parent chain (same as Ctrl+Alt+click).</source>
        <translation>Change définitivement la racine de la figure pour le segment sélectionné, en reconstruisant la chaîne des parents (comme Ctrl+Alt+clic).</translation>
    </message>
    <message>
        <source>Convert selected point to a sharp corner</source>
        <translation>Convertir le point sélectionné en angle vif</translation>
    </message>
    <message>
        <source>Make sharp</source>
        <translation>Angle vif</translation>
    </message>
    <message>
        <source>Convert selected point to a smooth curve from neighboring points</source>
        <translation>Convertir le point sélectionné en courbe lisse d&apos;après les points voisins</translation>
    </message>
    <message>
        <source>Make smooth</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Unlock handles so they can be moved independently</source>
        <translation>Déverrouiller les poignées pour les déplacer indépendamment</translation>
    </message>
    <message>
        <source>Break handles</source>
        <translation>Briser les poignées</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Segments</source>
        <translation>Segments</translation>
    </message>
    <message>
        <source>Drawings</source>
        <translation>Dessins</translation>
    </message>
    <message>
        <source>Edit tool selection</source>
        <translation>Sélection de l&apos;outil Édition</translation>
    </message>
    <message>
        <source>Edit selection mode</source>
        <translation>Mode de sélection de l&apos;édition</translation>
    </message>
    <message>
        <source>All selects segment handles and drawings. Segments selects joints, roots, bend dots, and ellipse handles. Drawings selects strokes, their points, and Bezier handles.</source>
        <translation>Tout sélectionne les poignées des segments et les dessins. Segments sélectionne les articulations, les racines, les points de courbure et les poignées d&apos;ellipse. Dessins sélectionne les traits, leurs points et les poignées de Bézier.</translation>
    </message>
    <message>
        <source>Hole Shapes</source>
        <translation>Formes évidées</translation>
    </message>
    <message>
        <source>Cut interior shapes as holes</source>
        <translation>Découper les formes intérieures en trous</translation>
    </message>
    <message>
        <source>Hole shapes</source>
        <translation>Formes évidées</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool cuts enclosed interior shapes out of the generated fill.</source>
        <translation>Si activé, l&apos;outil Pot découpe les formes intérieures fermées hors du remplissage généré.</translation>
    </message>
    <message>
        <source>All Strokes</source>
        <translation>Tous les traits</translation>
    </message>
    <message>
        <source>Count every stroke as a fill boundary</source>
        <translation>Compter chaque trait comme limite de remplissage</translation>
    </message>
    <message>
        <source>All strokes</source>
        <translation>Tous les traits</translation>
    </message>
    <message>
        <source>When enabled, the bucket tool treats every stroke as a barrier, including zero-width ink and sculpt-pinched sections, so fills do not leak through them.</source>
        <translation>Si activé, l&apos;outil Pot traite chaque trait comme une barrière, y compris l&apos;encre d&apos;épaisseur nulle et les parties pincées par la sculpture, pour que les remplissages ne fuient pas au travers.</translation>
    </message>
    <message>
        <source>Gap Size: </source>
        <translation>Taille des trous : </translation>
    </message>
    <message>
        <source>Bridge small openings in linework so the fill doesn&apos;t leak out</source>
        <translation>Combler les petites ouvertures du tracé pour que le remplissage ne fuie pas</translation>
    </message>
    <message>
        <source>Gap size</source>
        <translation>Taille des trous</translation>
    </message>
    <message>
        <source>Closes gaps up to this size in nearby linework before filling, so the bucket tool can still find an enclosed area across small openings.</source>
        <translation>Ferme les trous jusqu&apos;à cette taille dans le tracé voisin avant de remplir, pour que l&apos;outil Pot trouve quand même une zone fermée malgré de petites ouvertures.</translation>
    </message>
    <message>
        <source>Grab</source>
        <translation>Saisir</translation>
    </message>
    <message>
        <source>Push</source>
        <translation>Pousser</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Sculpt mode: grab, push, smooth, noise</source>
        <translation>Mode de sculpture : saisir, pousser, lisser, bruit</translation>
    </message>
    <message>
        <source>Sculpt mode</source>
        <translation>Mode de sculpture</translation>
    </message>
    <message>
        <source>Draw Connected</source>
        <translation>Dessin connecté</translation>
    </message>
    <message>
        <source>Combine the next strokes into one drawing. Finish or Esc ends it — it does not stay on.</source>
        <translation>Combiner les traits suivants en un seul dessin. Terminer ou Échap y met fin — le mode ne reste pas actif.</translation>
    </message>
    <message>
        <source>Starts a one-time multi-stroke drawing. Later strokes join the same figure until you press Finish or Escape.</source>
        <translation>Démarre un dessin multitrait ponctuel. Les traits suivants rejoignent la même figure jusqu&apos;à ce que vous appuyiez sur Terminer ou Échap.</translation>
    </message>
    <message>
        <source>Inherit attached figure values</source>
        <translation>Hériter des valeurs de la figure attachée</translation>
    </message>
    <message>
        <source>Inherit attached figure stroke</source>
        <translation>Hériter du trait de la figure attachée</translation>
    </message>
    <message>
        <source>When enabled, attached line and circle tools inherit stroke values from the existing figure.</source>
        <translation>Si activé, les outils Ligne et Cercle attachés héritent des valeurs de trait de la figure existante.</translation>
    </message>
    <message>
        <source>Relative Width</source>
        <translation>Épaisseur relative</translation>
    </message>
    <message>
        <source>Scale width with shape size</source>
        <translation>Adapter l&apos;épaisseur à la taille de la forme</translation>
    </message>
    <message>
        <source>Relative width</source>
        <translation>Épaisseur relative</translation>
    </message>
    <message>
        <source>When enabled, shape stroke width scales with the dragged bounding box size.</source>
        <translation>Si activé, l&apos;épaisseur du trait de la forme suit la taille du cadre tracé.</translation>
    </message>
    <message>
        <source>Auto Curve</source>
        <translation>Courbe auto</translation>
    </message>
    <message>
        <source>Infer smooth handles from the previous point direction</source>
        <translation>Déduire des poignées lisses de la direction du point précédent</translation>
    </message>
    <message>
        <source>When enabled, new pen points get smooth Bezier handles automatically without click-drag.</source>
        <translation>Si activé, les nouveaux points de la plume reçoivent automatiquement des poignées de Bézier lisses, sans cliquer-glisser.</translation>
    </message>
    <message>
        <source>Curve: </source>
        <translation>Courbe : </translation>
    </message>
    <message>
        <source>How strongly Auto Curve bends spans (0 = straight, 50 = default, 100 = very round)</source>
        <translation>Force avec laquelle Courbe auto arrondit les portions (0 = droit, 50 = par défaut, 100 = très rond)</translation>
    </message>
    <message>
        <source>Auto Curve strength</source>
        <translation>Force de Courbe auto</translation>
    </message>
    <message>
        <source>Corner rounding: </source>
        <translation>Arrondi des angles : </translation>
    </message>
    <message>
        <source>Round corners (0 = sharp)</source>
        <translation>Arrondir les angles (0 = vifs)</translation>
    </message>
    <message>
        <source>Corner rounding</source>
        <translation>Arrondi des angles</translation>
    </message>
    <message>
        <source>Star points: </source>
        <translation>Branches de l&apos;étoile : </translation>
    </message>
    <message>
        <source>Number of points on the star shape</source>
        <translation>Nombre de branches de l&apos;étoile</translation>
    </message>
    <message>
        <source>Star points</source>
        <translation>Branches de l&apos;étoile</translation>
    </message>
    <message>
        <source>Star indent: </source>
        <translation>Creux de l&apos;étoile : </translation>
    </message>
    <message>
        <source>Star indent depth (0 = regular)</source>
        <translation>Profondeur des creux de l&apos;étoile (0 = régulière)</translation>
    </message>
    <message>
        <source>Star indent</source>
        <translation>Creux de l&apos;étoile</translation>
    </message>
    <message>
        <source>Pen pressure</source>
        <translation>Pression du stylet</translation>
    </message>
    <message>
        <source>Draw behind</source>
        <translation>Dessiner derrière</translation>
    </message>
    <message>
        <source>Fill the new circle or draw stroke</source>
        <translation>Remplir le nouveau cercle ou le trait dessiné</translation>
    </message>
    <message>
        <source>Filled</source>
        <translation>Rempli</translation>
    </message>
    <message>
        <source>Toggles whether the active circle or draw shape is filled.</source>
        <translation>Active ou désactive le remplissage du cercle ou de la forme dessinée actifs.</translation>
    </message>
    <message>
        <source>Show segment nodes</source>
        <translation>Afficher les nœuds des segments</translation>
    </message>
    <message>
        <source>Keyboard shortcuts (Settings)</source>
        <translation>Raccourcis clavier (Préférences)</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancel the current attach figure workflow</source>
        <translation>Annuler l&apos;attachement de figure en cours</translation>
    </message>
    <message>
        <source>Cancel attach figure</source>
        <translation>Annuler l&apos;attachement</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure attachment workflow.</source>
        <translation>Annule l&apos;attachement de figure en deux étapes en cours.</translation>
    </message>
    <message>
        <source>Detach Figure</source>
        <translation>Détacher la figure</translation>
    </message>
    <message>
        <source>Detach attached figure</source>
        <translation>Détacher la figure attachée</translation>
    </message>
    <message>
        <source>Detach figure</source>
        <translation>Détacher la figure</translation>
    </message>
    <message>
        <source>Detaches the figure attached to the selected segment or root.</source>
        <translation>Détache la figure attachée au segment ou à la racine sélectionnés.</translation>
    </message>
    <message>
        <source>Attach Figure</source>
        <translation>Attacher une figure</translation>
    </message>
    <message>
        <source>Attach figure to another</source>
        <translation>Attacher la figure à une autre</translation>
    </message>
    <message>
        <source>Attach figure mode</source>
        <translation>Mode d&apos;attachement de figure</translation>
    </message>
    <message>
        <source>Starts a two-step attach mode for Move and IK. First click the root of the figure to attach, then click the target figure root or segment.</source>
        <translation>Démarre un mode d&apos;attachement en deux étapes pour Déplacer et IK. Cliquez d&apos;abord sur la racine de la figure à attacher, puis sur la racine ou un segment de la figure cible.</translation>
    </message>
    <message>
        <source>Cancel the current join figures workflow</source>
        <translation>Annuler la jonction de figures en cours</translation>
    </message>
    <message>
        <source>Cancel join figures</source>
        <translation>Annuler la jonction</translation>
    </message>
    <message>
        <source>Cancels the current two-step figure join workflow.</source>
        <translation>Annule la jonction de figures en deux étapes en cours.</translation>
    </message>
    <message>
        <source>Join Figures</source>
        <translation>Joindre les figures</translation>
    </message>
    <message>
        <source>Join two figures into one</source>
        <translation>Joindre deux figures en une seule</translation>
    </message>
    <message>
        <source>Join figures mode</source>
        <translation>Mode de jonction de figures</translation>
    </message>
    <message>
        <source>Starts a two-step join mode for Move and IK. First click the root of the figure to merge, then click the target figure root or segment to combine them into a single figure.</source>
        <translation>Démarre un mode de jonction en deux étapes pour Déplacer et IK. Cliquez d&apos;abord sur la racine de la figure à fusionner, puis sur la racine ou un segment de la figure cible pour les réunir en une seule figure.</translation>
    </message>
    <message>
        <source>Clear Temp Root</source>
        <translation>Effacer la racine temp.</translation>
    </message>
    <message>
        <source>Clear the temporary root for the selected figure</source>
        <translation>Effacer la racine temporaire de la figure sélectionnée</translation>
    </message>
    <message>
        <source>Clear temp root</source>
        <translation>Effacer la racine temporaire</translation>
    </message>
    <message>
        <source>Strength: </source>
        <translation>Intensité : </translation>
    </message>
    <message>
        <source>Length: </source>
        <translation>Longueur : </translation>
    </message>
    <message>
        <source>Stroke: </source>
        <translation>Trait : </translation>
    </message>
    <message>
        <source>Fill: </source>
        <translation>Remplissage : </translation>
    </message>
    <message>
        <source>Draw behind (force fill to the back of the layer)</source>
        <translation>Dessiner derrière (place le remplissage à l&apos;arrière du calque)</translation>
    </message>
    <message>
        <source>Rig: this frame</source>
        <translation>Rig : cette image</translation>
    </message>
    <message>
        <source>Rig: %1 frames</source>
        <translation>Rig : %1 images</translation>
    </message>
    <message>
        <source>Open Recent</source>
        <translation>Ouvrir un fichier récent</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>(No Recent Scenes)</source>
        <translation>(Aucune scène récente)</translation>
    </message>
</context>
<context>
    <name>TurbulentDisplaceFxWidget</name>
    <message>
        <source>Turbulent Displace</source>
        <translation>Déplacement turbulent</translation>
    </message>
    <message>
        <source>Displacement</source>
        <translation>Déplacement</translation>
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
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Twist</source>
        <translation>Torsion</translation>
    </message>
    <message>
        <source>Bulge</source>
        <translation>Renflement</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Quantité</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>Décalage X</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>Décalage Y</translation>
    </message>
    <message>
        <source>Speed X</source>
        <translation>Vitesse X</translation>
    </message>
    <message>
        <source>Speed Y</source>
        <translation>Vitesse Y</translation>
    </message>
    <message>
        <source>Complexity</source>
        <translation>Complexité</translation>
    </message>
    <message>
        <source>Evolution</source>
        <translation>Évolution</translation>
    </message>
    <message>
        <source>Evolution Speed</source>
        <translation>Vitesse d&apos;évolution</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Graine</translation>
    </message>
    <message>
        <source>Pin Edges</source>
        <translation>Épingler les bords</translation>
    </message>
</context>
<context>
    <name>TweenToFramePopup</name>
    <message>
        <source>Tween From Frame</source>
        <translation>Interpoler depuis l&apos;image</translation>
    </message>
    <message>
        <source>Include Tweened Frames</source>
        <translation>Inclure les images interpolées</translation>
    </message>
    <message>
        <source>From Frame:</source>
        <translation>De l&apos;image :</translation>
    </message>
    <message>
        <source>Interpolation:</source>
        <translation>Interpolation :</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file is kept: nothing will be saved over it.</source>
        <translation>%1 : impossible de lire « %2 ». Le fichier est conservé : rien ne sera enregistré par-dessus.</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. The file was kept as &quot;%3&quot;.</source>
        <translation>%1 : impossible de lire « %2 ». Le fichier a été conservé sous « %3 ».</translation>
    </message>
    <message>
        <source>File Not Read</source>
        <translation>Fichier non lu</translation>
    </message>
    <message>
        <source>%1 could not be read from &quot;%2&quot;. They stay in the list for a start that can read them.</source>
        <translation>%1 : impossible de lire depuis « %2 ». Ces éléments restent dans la liste pour un prochain démarrage qui pourra les lire.</translation>
    </message>
</context>
<context>
    <name>Utilities</name>
    <message>
        <source>This figure is already attached to the target figure.</source>
        <translation>Cette figure est déjà attachée à la figure cible.</translation>
    </message>
    <message>
        <source>Can&apos;t change the root node of a figure
while it is attached to another figure.</source>
        <translation>Impossible de changer le nœud racine d&apos;une figure
tant qu&apos;elle est attachée à une autre figure.</translation>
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
        <translation>Tracking</translation>
    </message>
    <message>
        <source>How solid the rolling snow bar is. Higher values fill it with static.</source>
        <translation>Densité de la barre de neige défilante. Des valeurs plus hautes la remplissent de parasites.</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bande</translation>
    </message>
    <message>
        <source>Height of the snow bar and of each staggered section, in pixels.</source>
        <translation>Hauteur de la barre de neige et de chaque section décalée, en pixels.</translation>
    </message>
    <message>
        <source>Stagger</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>How far each horizontal section slips sideways. Zero keeps the sections aligned.</source>
        <translation>Glissement latéral de chaque section horizontale. Zéro garde les sections alignées.</translation>
    </message>
    <message>
        <source>Chroma</source>
        <translation>Chrominance</translation>
    </message>
    <message>
        <source>How far the color smears sideways, in pixels.</source>
        <translation>Bavure latérale de la couleur, en pixels.</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Bruit</translation>
    </message>
    <message>
        <source>Fine grain of the tape.</source>
        <translation>Grain fin de la bande.</translation>
    </message>
    <message>
        <source>Dropouts</source>
        <translation>Pertes</translation>
    </message>
    <message>
        <source>Thin white (occasionally dark) lines across the full width. They pop on and off.</source>
        <translation>Fines lignes blanches (parfois sombres) sur toute la largeur. Elles apparaissent et disparaissent.</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Délavé</translation>
    </message>
    <message>
        <source>Washes the picture toward a faded magenta cast.</source>
        <translation>Délave l&apos;image vers une dominante magenta passée.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast the tracking crawls. Zero holds the tears still.</source>
        <translation>Vitesse de défilement du tracking. Zéro fige les déchirures.</translation>
    </message>
    <message>
        <source>Strength</source>
        <translation>Intensité</translation>
    </message>
    <message>
        <source>How strongly the VHS look is mixed over the frame.</source>
        <translation>Force avec laquelle l&apos;aspect VHS est mélangé à l&apos;image.</translation>
    </message>
</context>
<context>
    <name>VideoImportRangeDialog</name>
    <message>
        <source>Import Video — Choose Range</source>
        <translation>Importer une vidéo — choisir la plage</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>This clip is %1 seconds long. Import at most %2 seconds.</source>
        <translation>Ce clip dure %1 secondes. Importez au maximum %2 secondes.</translation>
    </message>
    <message>
        <source>Could not determine clip length. Choose a start and end (at most %1 seconds).</source>
        <translation>Impossible de déterminer la durée du clip. Choisissez un début et une fin (au maximum %1 secondes).</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Début :</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Fin :</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Durée :</translation>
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
        <translation>La taille de la vidéo doit être positive et paire (reçu %1 sur %2).</translation>
    </message>
    <message>
        <source>The frame rate must be between 0 and 1000.</source>
        <translation>La cadence doit être comprise entre 0 et 1000.</translation>
    </message>
    <message>
        <source>The video tool ffmpeg was not found.</source>
        <translation>L&apos;outil vidéo ffmpeg est introuvable.</translation>
    </message>
    <message>
        <source>The video tool could not be started: %1</source>
        <translation>L&apos;outil vidéo n&apos;a pas pu être démarré : %1</translation>
    </message>
    <message>
        <source>The video is not open.</source>
        <translation>La vidéo n&apos;est pas ouverte.</translation>
    </message>
    <message>
        <source>The video frame is empty.</source>
        <translation>L&apos;image vidéo est vide.</translation>
    </message>
    <message>
        <source>The video tool stopped accepting frames.</source>
        <translation>L&apos;outil vidéo n&apos;accepte plus d&apos;images.</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>Impossible d&apos;écrire %1.</translation>
    </message>
    <message>
        <source>The video tool ffprobe was not found.</source>
        <translation>L&apos;outil vidéo ffprobe est introuvable.</translation>
    </message>
    <message>
        <source>Could not read the video: %1</source>
        <translation>Impossible de lire la vidéo : %1</translation>
    </message>
    <message>
        <source>The file holds no video stream.</source>
        <translation>Le fichier ne contient aucun flux vidéo.</translation>
    </message>
    <message>
        <source>The video stream has no size.</source>
        <translation>Le flux vidéo n&apos;a pas de taille.</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Animation canvas</source>
        <translation>Canevas d&apos;animation</translation>
    </message>
    <message>
        <source>Main drawing canvas. Use the toolbar, menus, and keyboard shortcuts to edit the current frame.</source>
        <translation>Canevas de dessin principal. Utilisez la barre d&apos;outils, les menus et les raccourcis clavier pour modifier l&apos;image actuelle.</translation>
    </message>
    <message>
        <source>Add Strokes</source>
        <translation>Ajouter des traits</translation>
    </message>
    <message>
        <source>Add strokes to selected segment (Alt/Option+click a drawing)</source>
        <translation>Ajouter des traits au segment sélectionné (Alt/Option+clic sur un dessin)</translation>
    </message>
    <message>
        <source>Add strokes to segment</source>
        <translation>Ajouter des traits au segment</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Stop adding strokes to this figure (Esc)</source>
        <translation>Ne plus ajouter de traits à cette figure (Échap)</translation>
    </message>
    <message>
        <source>Finish combining strokes</source>
        <translation>Terminer la combinaison des traits</translation>
    </message>
    <message>
        <source>End Live Dynamics</source>
        <translation>Quitter la dynamique en direct</translation>
    </message>
    <message>
        <source>Turn off live dynamics preview (Esc)</source>
        <translation>Désactiver l&apos;aperçu de la dynamique en direct (Échap)</translation>
    </message>
    <message>
        <source>End live dynamics preview</source>
        <translation>Quitter l&apos;aperçu de la dynamique en direct</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed on the clip buffer (figure id %1).</source>
        <translation>Export GL du groupe : échec de QPainter::begin sur le tampon du clip (id de figure %1).</translation>
    </message>
    <message>
        <source>Not added to the Library:
%1</source>
        <translation>Non ajouté à la bibliothèque :
%1</translation>
    </message>
    <message>
        <source>The Library is not available.</source>
        <translation>La bibliothèque n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>Add to Library</source>
        <translation>Ajouter à la bibliothèque</translation>
    </message>
    <message>
        <source>Files successfully added to the Library.</source>
        <translation>Fichiers ajoutés à la bibliothèque.</translation>
    </message>
    <message>
        <source>Group GL export: QPainter::begin failed after group FBO composite (figure id %1).</source>
        <translation>Export GL du groupe : échec de QPainter::begin après la composition FBO du groupe (id de figure %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(export scene) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure : échec de QPainter::begin(export scene) après la composition FBO de la figure (id de figure %1).</translation>
    </message>
    <message>
        <source>prepareDrawFigure: QPainter::begin(layer FX) failed after figure FBO composite (figure id %1).</source>
        <translation>prepareDrawFigure : échec de QPainter::begin(layer FX) après la composition FBO de la figure (id de figure %1).</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Lumière</translation>
    </message>
    <message>
        <source>Particles</source>
        <translation>Particules</translation>
    </message>
    <message>
        <source>OpenGL 3.2 or newer is required (detected %1.%2). Update your graphics drivers or use a system with a supported GPU.</source>
        <translation>OpenGL 3.2 ou plus récent est requis (version détectée : %1.%2). Mettez à jour vos pilotes graphiques ou utilisez un système doté d&apos;un GPU compatible.</translation>
    </message>
    <message>
        <source>Your OpenGL driver does not support framebuffer blit, which Vellumkin needs for export and stamp rendering.</source>
        <translation>Votre pilote OpenGL ne prend pas en charge le blit de framebuffer, dont Vellumkin a besoin pour l&apos;export et le rendu des tampons.</translation>
    </message>
    <message>
        <source>No OpenGL context is available.</source>
        <translation>Aucun contexte OpenGL n&apos;est disponible.</translation>
    </message>
    <message>
        <source>This clip is locked.</source>
        <translation>Ce clip est verrouillé.</translation>
    </message>
    <message>
        <source>OpenGL context was lost during layer FX composite (layer %1).</source>
        <translation>Le contexte OpenGL a été perdu pendant la composition des FX du calque (calque %1).</translation>
    </message>
    <message>
        <source>Layer FX composite lost the export scene framebuffer (layer %1).</source>
        <translation>La composition des FX du calque a perdu le framebuffer de la scène d&apos;export (calque %1).</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed after layer FX composite (layer %1).</source>
        <translation>Échec de QPainter::begin(export scene) après la composition des FX du calque (calque %1).</translation>
    </message>
    <message>
        <source>REC</source>
        <translation>REC</translation>
    </message>
    <message>
        <source>Home set</source>
        <translation>Origine définie</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Origine</translation>
    </message>
    <message>
        <source>No current OpenGL context after makeCurrent() (export size %1x%2).</source>
        <translation>Aucun contexte OpenGL courant après makeCurrent() (taille d&apos;export %1x%2).</translation>
    </message>
    <message>
        <source>Framebuffer blit is not available in this OpenGL context (after makeCurrent).</source>
        <translation>Le blit de framebuffer n&apos;est pas disponible dans ce contexte OpenGL (après makeCurrent).</translation>
    </message>
    <message>
        <source>GL resources missing after initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</source>
        <translation>Ressources GL manquantes après initGL (alphaBlendShader=%1, quadVbo=%2, vboCreated=%3).</translation>
    </message>
    <message>
        <source>Export framebuffer check failed: %1</source>
        <translation>Échec de la vérification du framebuffer d&apos;export : %1</translation>
    </message>
    <message>
        <source>QPainter::begin(export scene) failed.</source>
        <translation>Échec de QPainter::begin(export scene).</translation>
    </message>
    <message>
        <source>exportSceneResolvedFbo-&gt;toImage() returned null (size %1x%2, glError=0x%3).</source>
        <translation>exportSceneResolvedFbo-&gt;toImage() a renvoyé null (taille %1x%2, glError=0x%3).</translation>
    </message>
    <message>
        <source>OpenGL rendering failed while creating a thumbnail.</source>
        <translation>Le rendu OpenGL a échoué lors de la création d&apos;une vignette.</translation>
    </message>
    <message>
        <source>OpenGL export path returned false or produced no image (no earlier detail recorded).</source>
        <translation>Le chemin d&apos;export OpenGL a renvoyé false ou n&apos;a produit aucune image (aucun détail antérieur enregistré).</translation>
    </message>
    <message>
        <source>timeline</source>
        <translation>timeline</translation>
    </message>
    <message>
        <source>clip</source>
        <translation>clip</translation>
    </message>
    <message>
        <source> -&gt; </source>
        <translation> -&gt; </translation>
    </message>
    <message>
        <source>Next</source>
        <extracomment>Beside a picture or clip segment with no picture or frame set at the playhead: it goes on to the next one.</extracomment>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>The camera is hidden.</source>
        <translation>La caméra est masquée.</translation>
    </message>
</context>
<context>
    <name>WaveFxWidget</name>
    <message>
        <source>Wave</source>
        <translation>Onde</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Peak shift off the wave, in pixels. Negative flips the hump.</source>
        <translation>Décalage de crête de l&apos;onde, en pixels. Une valeur négative inverse la bosse.</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Distance from one crest to the next, in pixels.</source>
        <translation>Distance d&apos;une crête à la suivante, en pixels.</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Slides the wave along its length, in degrees.</source>
        <translation>Fait glisser l&apos;onde sur sa longueur, en degrés.</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Vitesse</translation>
    </message>
    <message>
        <source>How fast the wave travels, in cycles per second.</source>
        <translation>Vitesse de déplacement de l&apos;onde, en cycles par seconde.</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Direction the wave travels. 0° ripples the figure up and down.</source>
        <translation>Direction de déplacement de l&apos;onde. 0° fait onduler la figure de haut en bas.</translation>
    </message>
</context>
<context>
    <name>Webcam</name>
    <message>
        <source>it is not connected</source>
        <translation>l&apos;appareil n&apos;est pas connecté</translation>
    </message>
    <message>
        <source>it could not be opened</source>
        <translation>elle n&apos;a pas pu être ouverte</translation>
    </message>
</context>
<context>
    <name>WebcamCapture</name>
    <message>
        <source>it could not be started</source>
        <translation>elle n&apos;a pas pu être démarrée</translation>
    </message>
    <message>
        <source>it is not connected</source>
        <translation>l&apos;appareil n&apos;est pas connecté</translation>
    </message>
    <message>
        <source>it offers no picture format that can be used</source>
        <translation>elle ne propose aucun format d&apos;image utilisable</translation>
    </message>
</context>
<context>
    <name>XYPadWidget</name>
    <message>
        <source>X:</source>
        <translation>X :</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y :</translation>
    </message>
    <message>
        <source>Two-axis position pad.</source>
        <translation>Pavé de position sur deux axes.</translation>
    </message>
</context>
</TS>
